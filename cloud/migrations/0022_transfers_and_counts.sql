-- Transfers between warehouses and inventory counts. Both are executed into
-- stock documents that name them as their source; quantities are
-- thousandths of the base unit, money tenths of a fen.
CREATE TABLE stock_transfers (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  orders_no TEXT NOT NULL,
  orders_date INTEGER NOT NULL,
  out_warehouse_id TEXT NOT NULL,
  out_warehouse_name TEXT NOT NULL,
  into_warehouse_id TEXT NOT NULL,
  into_warehouse_name TEXT NOT NULL,
  orders_goods_count INTEGER NOT NULL DEFAULT 0,
  orders_total_money INTEGER NOT NULL DEFAULT 0,
  remark TEXT NOT NULL DEFAULT '',
  state INTEGER NOT NULL DEFAULT 0,
  voided INTEGER NOT NULL DEFAULT 0,
  stock_orders_ids TEXT NOT NULL DEFAULT '[]',
  create_uid TEXT NOT NULL DEFAULT '',
  create_mid TEXT NOT NULL DEFAULT '',
  create_uname TEXT NOT NULL DEFAULT '',
  approved_name TEXT NOT NULL DEFAULT '',
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL
);
CREATE UNIQUE INDEX stock_transfers_number ON stock_transfers(company_id, orders_no);
CREATE INDEX stock_transfers_company_date ON stock_transfers(company_id, voided, orders_date);

CREATE TABLE stock_transfer_lines (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  orders_id TEXT NOT NULL REFERENCES stock_transfers(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  goods_id TEXT NOT NULL,
  goods_sku_id TEXT NOT NULL DEFAULT '',
  goods_name TEXT NOT NULL DEFAULT '',
  goods_no TEXT NOT NULL DEFAULT '',
  goods_spec TEXT NOT NULL DEFAULT '',
  goods_img TEXT NOT NULL DEFAULT '',
  goods_unit TEXT NOT NULL,
  stock_cnt INTEGER NOT NULL DEFAULT 0,
  goods_cnt INTEGER NOT NULL,
  goods_price INTEGER NOT NULL DEFAULT 0,
  total_money INTEGER NOT NULL DEFAULT 0,
  remark TEXT NOT NULL DEFAULT ''
);
CREATE INDEX stock_transfer_lines_order ON stock_transfer_lines(orders_id, position);
CREATE INDEX stock_transfer_lines_goods ON stock_transfer_lines(company_id, goods_id);

CREATE TABLE stock_counts (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  orders_no TEXT NOT NULL,
  orders_date INTEGER NOT NULL,
  warehouse_id TEXT NOT NULL,
  warehouse_name TEXT NOT NULL,
  overage_count INTEGER NOT NULL DEFAULT 0,
  overage_money INTEGER NOT NULL DEFAULT 0,
  shortage_count INTEGER NOT NULL DEFAULT 0,
  shortage_money INTEGER NOT NULL DEFAULT 0,
  remark TEXT NOT NULL DEFAULT '',
  state INTEGER NOT NULL DEFAULT 0,
  voided INTEGER NOT NULL DEFAULT 0,
  stock_orders_ids TEXT NOT NULL DEFAULT '[]',
  create_uid TEXT NOT NULL DEFAULT '',
  create_mid TEXT NOT NULL DEFAULT '',
  create_uname TEXT NOT NULL DEFAULT '',
  approved_name TEXT NOT NULL DEFAULT '',
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL
);
CREATE UNIQUE INDEX stock_counts_number ON stock_counts(company_id, orders_no);
CREATE INDEX stock_counts_company_date ON stock_counts(company_id, voided, orders_date);

-- goods_cnt is the difference actual_cnt − stock_cnt.
CREATE TABLE stock_count_lines (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  orders_id TEXT NOT NULL REFERENCES stock_counts(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  goods_id TEXT NOT NULL,
  goods_sku_id TEXT NOT NULL DEFAULT '',
  goods_name TEXT NOT NULL DEFAULT '',
  goods_no TEXT NOT NULL DEFAULT '',
  goods_spec TEXT NOT NULL DEFAULT '',
  goods_img TEXT NOT NULL DEFAULT '',
  goods_unit TEXT NOT NULL,
  stock_cnt INTEGER NOT NULL DEFAULT 0,
  actual_cnt INTEGER NOT NULL DEFAULT 0,
  goods_cnt INTEGER NOT NULL DEFAULT 0,
  goods_price INTEGER NOT NULL DEFAULT 0,
  total_money INTEGER NOT NULL DEFAULT 0,
  remark TEXT NOT NULL DEFAULT ''
);
CREATE INDEX stock_count_lines_order ON stock_count_lines(orders_id, position);
CREATE INDEX stock_count_lines_goods ON stock_count_lines(company_id, goods_id);

-- What a locked warehouse returns to when unlocked; NULL while unlocked.
ALTER TABLE warehouses ADD COLUMN unlocked_state INTEGER;
