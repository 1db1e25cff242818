-- The records every company starts with: the preset fund accounts and the
-- default warehouse. Money is kept in tenths of a cent.
CREATE TABLE fund_accounts (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  code TEXT NOT NULL,
  name TEXT NOT NULL,
  accno TEXT NOT NULL DEFAULT '',
  accbank TEXT NOT NULL DEFAULT '',
  opening_balance INTEGER NOT NULL DEFAULT 0,
  receipts INTEGER NOT NULL DEFAULT 0,
  payments INTEGER NOT NULL DEFAULT 0,
  preset INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 1,
  sort INTEGER NOT NULL DEFAULT 0,
  remark TEXT NOT NULL DEFAULT '',
  create_uid TEXT,
  create_time INTEGER NOT NULL,
  UNIQUE (company_id, code)
);

CREATE TABLE warehouses (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  code TEXT NOT NULL DEFAULT '',
  remark TEXT NOT NULL DEFAULT '',
  state INTEGER NOT NULL DEFAULT 1,
  is_default INTEGER NOT NULL DEFAULT 0,
  create_uid TEXT,
  create_time INTEGER NOT NULL
);
CREATE INDEX warehouses_company ON warehouses(company_id);
