-- The stock query pages goods (and variants) in key order and counts them
-- from this index alone, without reading every record.
CREATE INDEX stock_records_stock ON stock_records(company_id, goods_id, variant_id, warehouse_id, remain_count);
