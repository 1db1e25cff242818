-- Goods master data: the category tree, brands, units and the variant
-- properties. `sort` orders lists; state 1 normal, 0 disabled.
CREATE TABLE goods_categories (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  pid TEXT NOT NULL DEFAULT '',
  name TEXT NOT NULL,
  sort INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 1,
  remark TEXT NOT NULL DEFAULT '',
  create_uid TEXT,
  create_time INTEGER NOT NULL
);
CREATE INDEX goods_categories_company ON goods_categories(company_id, pid);

CREATE TABLE goods_brands (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  sort INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 1,
  remark TEXT NOT NULL DEFAULT '',
  create_uid TEXT,
  create_time INTEGER NOT NULL
);
CREATE INDEX goods_brands_company ON goods_brands(company_id);

CREATE TABLE goods_units (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  sort INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 1,
  remark TEXT NOT NULL DEFAULT '',
  create_uid TEXT,
  create_time INTEGER NOT NULL
);
CREATE INDEX goods_units_company ON goods_units(company_id);

-- `value_list` is a JSON list of the value texts in order.
CREATE TABLE goods_props (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  code TEXT NOT NULL DEFAULT '',
  value_list TEXT NOT NULL DEFAULT '[]',
  sort INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 1,
  remark TEXT NOT NULL DEFAULT '',
  create_uid TEXT,
  create_time INTEGER NOT NULL
);
CREATE INDEX goods_props_company ON goods_props(company_id);
