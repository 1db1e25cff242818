-- The lists filter documents by state and count every match for the pager:
-- with the state and the searched party text in one index the count reads
-- no table rows, and a page in date order is read from it directly.
CREATE INDEX trading_orders_state ON trading_orders(company_id, kind, voided, state, orders_date, party_search);
