-- Delivery: shipments with their waybills, the company's sender addresses,
-- express templates and delivery settings. A document's link to its sales
-- order is its rel_id, so voiding it (deleting the row) unlinks it.
CREATE TABLE deliver_orders (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  orders_no TEXT NOT NULL,
  orders_date INTEGER NOT NULL,
  state INTEGER NOT NULL DEFAULT 0,
  rec_id TEXT NOT NULL DEFAULT '',
  rec_man TEXT NOT NULL DEFAULT '{}',
  send_id TEXT NOT NULL DEFAULT '',
  send_man TEXT NOT NULL DEFAULT '{}',
  rel_type TEXT NOT NULL DEFAULT '',
  rel_id TEXT NOT NULL DEFAULT '',
  rel_no TEXT NOT NULL DEFAULT '',
  goods_name TEXT NOT NULL DEFAULT '',
  goods_tyname TEXT NOT NULL DEFAULT '',
  orders_goods TEXT NOT NULL DEFAULT '[]',
  weight_milli INTEGER NOT NULL DEFAULT 0,
  volume_milli INTEGER NOT NULL DEFAULT 0,
  remark TEXT NOT NULL DEFAULT '',
  imgs TEXT NOT NULL DEFAULT '[]',
  express_code TEXT NOT NULL DEFAULT '',
  express_name TEXT NOT NULL DEFAULT '',
  express_no TEXT NOT NULL DEFAULT '',
  express_state INTEGER NOT NULL DEFAULT 0,
  express_rets TEXT NOT NULL DEFAULT '[]',
  fee_cents INTEGER NOT NULL DEFAULT 0,
  fee_paytype INTEGER NOT NULL DEFAULT 0,
  create_uid TEXT NOT NULL,
  create_uname TEXT NOT NULL DEFAULT '',
  approved_name TEXT NOT NULL DEFAULT '',
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL
);
CREATE INDEX deliver_orders_company ON deliver_orders(company_id, create_time, id);
CREATE INDEX deliver_orders_state ON deliver_orders(company_id, state, create_time, id);
CREATE INDEX deliver_orders_source ON deliver_orders(company_id, rel_id);

CREATE TABLE sender_addresses (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  contact TEXT NOT NULL,
  mobile TEXT NOT NULL DEFAULT '',
  telephone TEXT NOT NULL DEFAULT '',
  regions TEXT NOT NULL DEFAULT '[]',
  regioncode TEXT NOT NULL DEFAULT '',
  address TEXT NOT NULL DEFAULT '',
  addressfull TEXT NOT NULL DEFAULT '',
  state INTEGER NOT NULL DEFAULT 1,
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL
);
CREATE INDEX sender_addresses_company ON sender_addresses(company_id, create_time);

CREATE TABLE express_templates (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  cp_code TEXT NOT NULL,
  cp_name TEXT NOT NULL DEFAULT '',
  waybill_type TEXT NOT NULL DEFAULT '',
  waybill TEXT NOT NULL DEFAULT '{}',
  sender_id TEXT NOT NULL DEFAULT '',
  printer_id TEXT NOT NULL DEFAULT '',
  printer_name TEXT NOT NULL DEFAULT '',
  printer_device_id TEXT NOT NULL DEFAULT '',
  channel_id TEXT NOT NULL DEFAULT '',
  state INTEGER NOT NULL DEFAULT 1,
  remark TEXT NOT NULL DEFAULT '',
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL
);
CREATE INDEX express_templates_company ON express_templates(company_id, create_time);

-- The options a company saved for an app, without its secrets, which are
-- kept sealed (see crypto/secret_box), each in its own row.
CREATE TABLE app_settings (
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  app_id TEXT NOT NULL,
  options TEXT NOT NULL DEFAULT '{}',
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL,
  PRIMARY KEY (company_id, app_id)
);

CREATE TABLE app_secrets (
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  app_id TEXT NOT NULL,
  name TEXT NOT NULL,
  sealed TEXT NOT NULL,
  PRIMARY KEY (company_id, app_id, name)
);
