-- Party categories (customer groups, supplier groups and sales areas, told
-- apart by `type`) and tags.
CREATE TABLE party_categories (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  type TEXT NOT NULL,
  pid TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL,
  sort INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 1,
  remark TEXT NOT NULL DEFAULT '',
  create_uid TEXT,
  create_time INTEGER NOT NULL
);
CREATE INDEX party_categories_company ON party_categories(company_id, type, pid);

CREATE TABLE party_tags (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  type TEXT NOT NULL,
  pid TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL,
  sort INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 1,
  remark TEXT NOT NULL DEFAULT '',
  create_uid TEXT,
  create_time INTEGER NOT NULL
);
CREATE INDEX party_tags_company ON party_tags(company_id, type);
