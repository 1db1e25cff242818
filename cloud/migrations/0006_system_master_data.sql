-- Dictionaries with their items, income and expense subjects, settings
-- groups and document layouts (JSON text per company and name), and the
-- bill-number rules with every number handed out.
CREATE TABLE dicts (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  code TEXT NOT NULL,
  name TEXT NOT NULL,
  state INTEGER NOT NULL DEFAULT 1,
  remark TEXT NOT NULL DEFAULT '',
  create_uid TEXT,
  create_time INTEGER NOT NULL,
  UNIQUE (company_id, code)
);

CREATE TABLE dict_items (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  code TEXT NOT NULL,
  name TEXT NOT NULL,
  value TEXT NOT NULL,
  sort INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 1,
  remark TEXT NOT NULL DEFAULT '',
  create_uid TEXT,
  create_time INTEGER NOT NULL
);
CREATE INDEX dict_items_company ON dict_items(company_id, code);

CREATE TABLE acc_subjects (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  type TEXT NOT NULL DEFAULT 'incomepay',
  pid TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL,
  code TEXT NOT NULL,
  direction TEXT NOT NULL,
  child INTEGER NOT NULL DEFAULT 0,
  sort INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 1,
  remark TEXT NOT NULL DEFAULT '',
  create_uid TEXT,
  create_time INTEGER NOT NULL
);
CREATE INDEX acc_subjects_company ON acc_subjects(company_id, type, pid);

CREATE TABLE setting_data (
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  data TEXT NOT NULL,
  update_time INTEGER NOT NULL,
  PRIMARY KEY (company_id, name)
);

CREATE TABLE theme_data (
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  data TEXT NOT NULL,
  update_time INTEGER NOT NULL,
  PRIMARY KEY (company_id, name)
);

-- `sequence` is the last value handed out in `period` (the date part it was
-- handed out under); a new period starts again from `init_seq_no`.
CREATE TABLE bill_no_rules (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  bill_type TEXT NOT NULL,
  name TEXT NOT NULL,
  prefix TEXT NOT NULL,
  rule TEXT NOT NULL DEFAULT '',
  set_num INTEGER NOT NULL DEFAULT 3,
  init_seq_no INTEGER NOT NULL DEFAULT 1,
  sequence INTEGER NOT NULL DEFAULT 0,
  period TEXT NOT NULL DEFAULT '',
  sort INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 1,
  create_time INTEGER NOT NULL,
  UNIQUE (company_id, bill_type)
);

CREATE TABLE bill_numbers (
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  number TEXT NOT NULL,
  bill_type TEXT NOT NULL,
  PRIMARY KEY (company_id, number)
);
