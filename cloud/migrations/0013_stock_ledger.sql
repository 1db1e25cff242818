-- Stock documents and the ledgers they write. Quantities are thousandths of
-- the base unit (a line's own quantity thousandths of its unit), money
-- tenths of a fen, unit costs tenths of a fen per base unit.
CREATE TABLE stock_orders (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  orders_no TEXT NOT NULL,
  orders_date INTEGER NOT NULL,
  stk_type INTEGER NOT NULL,
  stk_name TEXT NOT NULL,
  warehouse_id TEXT NOT NULL,
  warehouse_name TEXT NOT NULL,
  remark TEXT NOT NULL DEFAULT '',
  rel_orders_id TEXT NOT NULL DEFAULT '',
  rel_orders_no TEXT NOT NULL DEFAULT '',
  rel_orders_type TEXT NOT NULL DEFAULT '',
  biz_id TEXT NOT NULL DEFAULT '',
  biz_name TEXT NOT NULL DEFAULT '',
  biz_type INTEGER NOT NULL DEFAULT 0,
  rel_extend TEXT NOT NULL DEFAULT '{}',
  -- '' for documents of people; 'transfer' or 'invetak' when those write it.
  written_by TEXT NOT NULL DEFAULT '',
  state INTEGER NOT NULL DEFAULT 0,
  voided INTEGER NOT NULL DEFAULT 0,
  create_uid TEXT NOT NULL DEFAULT '',
  create_uname TEXT NOT NULL DEFAULT '',
  approved_name TEXT NOT NULL DEFAULT '',
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL
);
CREATE UNIQUE INDEX stock_orders_number ON stock_orders(company_id, orders_no);
CREATE INDEX stock_orders_company_date ON stock_orders(company_id, voided, orders_date);
CREATE INDEX stock_orders_source ON stock_orders(company_id, rel_orders_id);
CREATE INDEX stock_orders_warehouse ON stock_orders(company_id, warehouse_id);

CREATE TABLE stock_order_lines (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  orders_id TEXT NOT NULL REFERENCES stock_orders(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  goods_id TEXT NOT NULL,
  goods_sku_id TEXT NOT NULL DEFAULT '',
  -- The variant the stock is kept under: '' for goods without variants.
  variant_id TEXT NOT NULL DEFAULT '',
  goods_name TEXT NOT NULL DEFAULT '',
  goods_no TEXT NOT NULL DEFAULT '',
  goods_spec TEXT NOT NULL DEFAULT '',
  goods_img TEXT NOT NULL DEFAULT '',
  goods_unit TEXT NOT NULL,
  unit_scale INTEGER NOT NULL,
  goods_cnt INTEGER NOT NULL,
  base_cnt INTEGER NOT NULL,
  goods_price INTEGER NOT NULL DEFAULT 0,
  total_money INTEGER NOT NULL DEFAULT 0,
  cost_price INTEGER NOT NULL DEFAULT 0,
  cost_amount INTEGER NOT NULL DEFAULT 0,
  trace_type INTEGER NOT NULL DEFAULT 0,
  src_line_id TEXT NOT NULL DEFAULT '',
  remark TEXT NOT NULL DEFAULT '',
  snlist TEXT NOT NULL DEFAULT '[]',
  bnlist TEXT NOT NULL DEFAULT '[]'
);
CREATE INDEX stock_order_lines_order ON stock_order_lines(orders_id, position);
CREATE INDEX stock_order_lines_goods ON stock_order_lines(company_id, goods_id);

CREATE TABLE stock_records (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  warehouse_id TEXT NOT NULL,
  goods_id TEXT NOT NULL,
  variant_id TEXT NOT NULL DEFAULT '',
  remain_count INTEGER NOT NULL DEFAULT 0,
  holding_count INTEGER NOT NULL DEFAULT 0,
  cost_price INTEGER NOT NULL DEFAULT 0,
  cost_amount INTEGER NOT NULL DEFAULT 0,
  update_time INTEGER NOT NULL,
  UNIQUE (company_id, warehouse_id, goods_id, variant_id)
);
CREATE INDEX stock_records_goods ON stock_records(company_id, goods_id);

-- One row per movement of a record, with what it was before and after, so
-- a void can put back the prior values exactly.
CREATE TABLE stock_flows (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  record_id TEXT NOT NULL REFERENCES stock_records(id) ON DELETE CASCADE,
  orders_id TEXT NOT NULL,
  line_id TEXT NOT NULL,
  opt_type INTEGER NOT NULL,
  delta_count INTEGER NOT NULL,
  delta_amount INTEGER NOT NULL,
  -- The unit cost an inflow brought (last purchase price reads it).
  unit_cost INTEGER NOT NULL DEFAULT 0,
  remain_before INTEGER NOT NULL,
  amount_before INTEGER NOT NULL,
  cost_before INTEGER NOT NULL,
  remain_after INTEGER NOT NULL,
  amount_after INTEGER NOT NULL,
  cost_after INTEGER NOT NULL,
  reverses INTEGER,
  create_time INTEGER NOT NULL
);
CREATE INDEX stock_flows_record ON stock_flows(record_id, seq);
CREATE INDEX stock_flows_order ON stock_flows(orders_id);
CREATE INDEX stock_flows_company ON stock_flows(company_id, opt_type);

CREATE TABLE stock_batches (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  warehouse_id TEXT NOT NULL,
  goods_id TEXT NOT NULL,
  variant_id TEXT NOT NULL DEFAULT '',
  bn TEXT NOT NULL,
  prod_date INTEGER,
  period_num INTEGER NOT NULL DEFAULT 0,
  expire_date INTEGER,
  quantity INTEGER NOT NULL DEFAULT 0,
  supplier_name TEXT NOT NULL DEFAULT '',
  -- 1 usable, 3 made by a voided document; expiry is derived when read.
  state INTEGER NOT NULL DEFAULT 1,
  created_by TEXT NOT NULL,
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL
);
CREATE INDEX stock_batches_place ON stock_batches(company_id, warehouse_id, goods_id, variant_id, bn);
CREATE INDEX stock_batches_goods ON stock_batches(company_id, goods_id, create_time);

CREATE TABLE stock_batch_records (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  batch_id TEXT NOT NULL REFERENCES stock_batches(id) ON DELETE CASCADE,
  orders_id TEXT NOT NULL,
  orders_no TEXT NOT NULL,
  stk_type INTEGER NOT NULL,
  date INTEGER NOT NULL,
  type INTEGER NOT NULL,
  quantity INTEGER NOT NULL,
  create_time INTEGER NOT NULL
);
CREATE INDEX stock_batch_records_batch ON stock_batch_records(batch_id, seq);
CREATE INDEX stock_batch_records_order ON stock_batch_records(orders_id);

CREATE TABLE stock_serials (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  goods_id TEXT NOT NULL,
  variant_id TEXT NOT NULL DEFAULT '',
  sn TEXT NOT NULL,
  warehouse_id TEXT NOT NULL,
  -- 1 in stock, 2 out, 3 returned to the supplier, 4 scrapped.
  state INTEGER NOT NULL,
  bn TEXT NOT NULL DEFAULT '',
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL,
  UNIQUE (company_id, goods_id, sn)
);
CREATE INDEX stock_serials_place ON stock_serials(company_id, warehouse_id, goods_id, variant_id, state);

CREATE TABLE stock_serial_records (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  serial_id TEXT NOT NULL REFERENCES stock_serials(id) ON DELETE CASCADE,
  orders_id TEXT NOT NULL,
  orders_no TEXT NOT NULL,
  stk_type INTEGER NOT NULL,
  type INTEGER NOT NULL,
  warehouse_id TEXT NOT NULL,
  -- What the serial was before this movement; NULL state: it was new.
  prior_state INTEGER,
  prior_warehouse_id TEXT NOT NULL DEFAULT '',
  create_time INTEGER NOT NULL
);
CREATE INDEX stock_serial_records_serial ON stock_serial_records(serial_id, seq);
CREATE INDEX stock_serial_records_order ON stock_serial_records(orders_id);
