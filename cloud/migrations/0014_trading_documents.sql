-- Sales orders, sales returns, purchase orders and purchase returns: one
-- model, told apart by `kind`. Money is in tenths of a fen, quantities in
-- thousandths; list-valued and free-form fields hold JSON text.
CREATE TABLE trading_orders (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  kind TEXT NOT NULL,
  orders_no TEXT NOT NULL,
  orders_date INTEGER NOT NULL,
  state INTEGER NOT NULL DEFAULT 0,
  -- The state a completed document goes back to when completion is undone.
  prior_state INTEGER NOT NULL DEFAULT 0,
  voided INTEGER NOT NULL DEFAULT 0,
  party_id TEXT NOT NULL,
  party TEXT NOT NULL DEFAULT '{}',
  create_uid TEXT NOT NULL,
  create_uname TEXT NOT NULL DEFAULT '',
  create_mid TEXT NOT NULL DEFAULT '',
  create_mname TEXT NOT NULL DEFAULT '',
  approved_name TEXT NOT NULL DEFAULT '',
  goods_total_count INTEGER NOT NULL DEFAULT 0,
  goods_original_money INTEGER NOT NULL DEFAULT 0,
  goods_discount_money INTEGER NOT NULL DEFAULT 0,
  goods_total_money INTEGER NOT NULL DEFAULT 0,
  orders_extend_fee INTEGER NOT NULL DEFAULT 0,
  orders_discount_money INTEGER NOT NULL DEFAULT 0,
  orders_total_money INTEGER NOT NULL DEFAULT 0,
  settle_state INTEGER NOT NULL DEFAULT 0,
  settle_money INTEGER NOT NULL DEFAULT 0,
  settle_discount_money INTEGER NOT NULL DEFAULT 0,
  settle_chargeoff_money INTEGER NOT NULL DEFAULT 0,
  onsettle_money INTEGER NOT NULL DEFAULT 0,
  unsettle_money INTEGER NOT NULL DEFAULT 0,
  stock_orders_ids TEXT NOT NULL DEFAULT '[]',
  settle_orders_ids TEXT NOT NULL DEFAULT '[]',
  refund_orders_ids TEXT NOT NULL DEFAULT '[]',
  has_trace INTEGER NOT NULL DEFAULT 0,
  remark TEXT NOT NULL DEFAULT '',
  create_remark TEXT NOT NULL DEFAULT '',
  deliver_type INTEGER NOT NULL DEFAULT 0,
  deliver_date INTEGER NOT NULL DEFAULT 0,
  prepare_id TEXT NOT NULL DEFAULT '',
  reason_type INTEGER NOT NULL DEFAULT 0,
  reason_content TEXT NOT NULL DEFAULT '',
  -- Fields kept as sent and answered back (itemised fees, for example).
  extra TEXT NOT NULL DEFAULT '{}',
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL
);
CREATE UNIQUE INDEX trading_orders_number ON trading_orders(company_id, kind, orders_no);
CREATE INDEX trading_orders_company ON trading_orders(company_id, kind, voided, orders_date);
CREATE INDEX trading_orders_party ON trading_orders(company_id, party_id);

CREATE TABLE trading_lines (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  orders_id TEXT NOT NULL REFERENCES trading_orders(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  -- Empty on a free-text line.
  goods_id TEXT NOT NULL DEFAULT '',
  goods_sku_id TEXT NOT NULL DEFAULT '',
  goods_unit TEXT NOT NULL DEFAULT '',
  unit_scale INTEGER NOT NULL DEFAULT 1000,
  goods_cnt INTEGER NOT NULL,
  goods_price INTEGER NOT NULL DEFAULT 0,
  total_money INTEGER NOT NULL DEFAULT 0,
  stock_cnt INTEGER NOT NULL DEFAULT 0,
  trace_type INTEGER NOT NULL DEFAULT 0,
  -- The rest of the line as the editor sent it.
  data TEXT NOT NULL DEFAULT '{}'
);
CREATE INDEX trading_lines_orders ON trading_lines(orders_id, position);
CREATE INDEX trading_lines_goods ON trading_lines(company_id, goods_id);
