-- The company's print services and the jobs relayed to its cloud printers.
-- Device keys are kept sealed (see crypto/secret_box); verify codes are
-- only passed to the relay when a printer is bound and never kept.
CREATE TABLE printers (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  type TEXT NOT NULL,
  server_url TEXT NOT NULL DEFAULT '',
  device_id TEXT NOT NULL DEFAULT '',
  device_key_sealed TEXT NOT NULL DEFAULT '',
  remark TEXT NOT NULL DEFAULT '',
  state INTEGER NOT NULL DEFAULT 1,
  disabled INTEGER NOT NULL DEFAULT 0,
  create_uid TEXT,
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL
);
CREATE INDEX printers_company ON printers(company_id, create_time);

CREATE TABLE print_tasks (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  printer_id TEXT NOT NULL,
  task_id TEXT NOT NULL,
  print_type TEXT NOT NULL,
  document_count INTEGER NOT NULL,
  create_uid TEXT,
  create_time INTEGER NOT NULL
);
CREATE INDEX print_tasks_printer ON print_tasks(company_id, printer_id, create_time);
