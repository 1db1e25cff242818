-- A member who may see only their own delivery documents pages and counts
-- them from this index alone, state included, instead of reading every
-- document of the company.
CREATE INDEX deliver_orders_creator ON deliver_orders(company_id, create_uid, create_time, id, state);
