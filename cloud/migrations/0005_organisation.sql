-- The department tree, and the role fields the role screen edits.
CREATE TABLE departments (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  parent_id TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL,
  sort INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 1,
  remark TEXT NOT NULL DEFAULT '',
  create_uid TEXT,
  create_time INTEGER NOT NULL
);
CREATE INDEX departments_company ON departments(company_id, parent_id);

ALTER TABLE roles ADD COLUMN code TEXT NOT NULL DEFAULT '';
ALTER TABLE roles ADD COLUMN remark TEXT NOT NULL DEFAULT '';
ALTER TABLE roles ADD COLUMN create_uid TEXT;
