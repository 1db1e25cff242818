-- The company's print templates: the print library's page JSON, the kinds
-- it serves and its print-time options, each kept as JSON text.
CREATE TABLE print_templates (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  type TEXT NOT NULL,
  size_type TEXT NOT NULL DEFAULT '',
  orders_type TEXT NOT NULL,
  state INTEGER NOT NULL DEFAULT 1,
  remark TEXT NOT NULL DEFAULT '',
  options TEXT NOT NULL,
  data TEXT NOT NULL,
  create_uid TEXT,
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL
);
CREATE INDEX print_templates_company ON print_templates(company_id, create_time);
