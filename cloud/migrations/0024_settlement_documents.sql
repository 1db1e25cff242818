-- Receipts, payments, charge-offs and daily vouchers (with the records the
-- cloud makes itself: balance adjustments, transfer legs and fees) in one
-- table, told apart by `kind` and `settle_type`. Money in tenths of a fen.
-- `account_in` and `account_out` are what the record moved on its fund
-- account, so a balance is opening + Σ in − Σ out over live records.
CREATE TABLE settle_orders (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  kind TEXT NOT NULL,
  orders_no TEXT NOT NULL,
  orders_date INTEGER NOT NULL,
  settle_type INTEGER NOT NULL,
  state INTEGER NOT NULL DEFAULT 0,
  voided INTEGER NOT NULL DEFAULT 0,
  -- Made by the cloud (adjustments, transfers): never voided on its own.
  preset INTEGER NOT NULL DEFAULT 0,
  -- The transfer a preset record books.
  source_id TEXT NOT NULL DEFAULT '',
  biz_type INTEGER NOT NULL DEFAULT 0,
  biz_id TEXT NOT NULL DEFAULT '',
  biz_name TEXT NOT NULL DEFAULT '',
  account_id TEXT NOT NULL DEFAULT '',
  account_name TEXT NOT NULL DEFAULT '',
  account_in INTEGER NOT NULL DEFAULT 0,
  account_out INTEGER NOT NULL DEFAULT 0,
  actual_money INTEGER NOT NULL DEFAULT 0,
  discount_money INTEGER NOT NULL DEFAULT 0,
  -- An advance: the part applied to documents, and whether it is used up.
  chargeoff_money INTEGER NOT NULL DEFAULT 0,
  chargeoff_end INTEGER NOT NULL DEFAULT 0,
  subject_id TEXT NOT NULL DEFAULT '',
  subject_name TEXT NOT NULL DEFAULT '',
  subject_list TEXT NOT NULL DEFAULT '[]',
  remark TEXT NOT NULL DEFAULT '',
  vouchers TEXT NOT NULL DEFAULT '[]',
  create_uid TEXT NOT NULL,
  create_mid TEXT NOT NULL DEFAULT '',
  create_uname TEXT NOT NULL DEFAULT '',
  approved_name TEXT NOT NULL DEFAULT '',
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL
);
CREATE UNIQUE INDEX settle_orders_number ON settle_orders(company_id, kind, orders_no);
CREATE INDEX settle_orders_company ON settle_orders(company_id, kind, voided, orders_date);
CREATE INDEX settle_orders_party ON settle_orders(company_id, biz_id, voided);
CREATE INDEX settle_orders_account ON settle_orders(company_id, account_id);
CREATE INDEX settle_orders_source ON settle_orders(company_id, source_id);
-- The arrears report reads these columns of every record: no table reads.
CREATE INDEX settle_orders_arrears ON settle_orders(id, voided, kind, biz_id);

-- One trading document settled by a record. `applied_time` is when the
-- amount counts: the record's date, or the time an advance was applied.
-- On a charge-off `side` is 'refund' or 'orders'.
CREATE TABLE settle_items (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  settle_id TEXT NOT NULL REFERENCES settle_orders(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  orders_id TEXT NOT NULL,
  orders_type TEXT NOT NULL,
  orders_no TEXT NOT NULL DEFAULT '',
  orders_date INTEGER NOT NULL DEFAULT 0,
  orders_goods_cnt INTEGER NOT NULL DEFAULT 0,
  orders_total_money INTEGER NOT NULL DEFAULT 0,
  unsettle_money INTEGER NOT NULL DEFAULT 0,
  settle_money INTEGER NOT NULL DEFAULT 0,
  discount_money INTEGER NOT NULL DEFAULT 0,
  chargeoff_money INTEGER NOT NULL DEFAULT 0,
  settle_state INTEGER NOT NULL DEFAULT 0,
  side TEXT NOT NULL DEFAULT '',
  applied_time INTEGER NOT NULL,
  remark TEXT NOT NULL DEFAULT ''
);
CREATE INDEX settle_items_settle ON settle_items(settle_id, position);
CREATE INDEX settle_items_orders ON settle_items(company_id, orders_id);
CREATE INDEX settle_items_arrears ON settle_items(company_id, settle_id, orders_type, applied_time, settle_money, discount_money);
-- The arrears report reads these columns of every approved live document.
CREATE INDEX trading_orders_arrears ON trading_orders(company_id, party_id, voided, state, kind, orders_date, orders_total_money);

-- Money moved between two accounts; approval books it through preset
-- records (out, in, and the fee) that name it in `source_id`.
CREATE TABLE fund_transfers (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  orders_no TEXT NOT NULL,
  orders_date INTEGER NOT NULL,
  account_id TEXT NOT NULL,
  account_name TEXT NOT NULL DEFAULT '',
  rec_orders_date INTEGER NOT NULL,
  rec_account_id TEXT NOT NULL,
  rec_account_name TEXT NOT NULL DEFAULT '',
  actual_money INTEGER NOT NULL,
  fee_money INTEGER NOT NULL DEFAULT 0,
  fee_paytype INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 0,
  voided INTEGER NOT NULL DEFAULT 0,
  remark TEXT NOT NULL DEFAULT '',
  vouchers TEXT NOT NULL DEFAULT '[]',
  create_uid TEXT NOT NULL,
  create_mid TEXT NOT NULL DEFAULT '',
  create_uname TEXT NOT NULL DEFAULT '',
  approved_name TEXT NOT NULL DEFAULT '',
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL
);
CREATE UNIQUE INDEX fund_transfers_number ON fund_transfers(company_id, orders_no);
CREATE INDEX fund_transfers_company ON fund_transfers(company_id, voided, orders_date);

ALTER TABLE fund_accounts ADD COLUMN accname TEXT NOT NULL DEFAULT '';
