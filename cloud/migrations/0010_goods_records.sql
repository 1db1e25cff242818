-- Goods and their price entries. Money is in tenths of a fen, scales and
-- quantities in thousandths; list-valued fields hold JSON text.
CREATE TABLE goods (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  code TEXT NOT NULL,
  name TEXT NOT NULL,
  -- What the keyword is searched in: name, code, entry codes and the name's
  -- pinyin initials, each after a unit separator so no match spans two.
  search_text TEXT NOT NULL DEFAULT '',
  state INTEGER NOT NULL DEFAULT 1,
  cid TEXT NOT NULL DEFAULT '',
  cids TEXT NOT NULL DEFAULT '[]',
  cid_names TEXT NOT NULL DEFAULT '[]',
  imgs TEXT NOT NULL DEFAULT '[]',
  img TEXT NOT NULL DEFAULT '',
  remark TEXT NOT NULL DEFAULT '',
  unit TEXT NOT NULL,
  unit_list TEXT NOT NULL DEFAULT '[]',
  unit_desc TEXT NOT NULL DEFAULT '',
  spec TEXT NOT NULL DEFAULT '',
  spec_list TEXT NOT NULL DEFAULT '[]',
  price INTEGER NOT NULL DEFAULT 0,
  market_price INTEGER NOT NULL DEFAULT 0,
  min_price INTEGER NOT NULL DEFAULT 0,
  bid_price INTEGER NOT NULL DEFAULT 0,
  cost_price INTEGER NOT NULL DEFAULT 0,
  price_range_text TEXT NOT NULL DEFAULT '',
  brand_id TEXT NOT NULL DEFAULT '',
  brand_name TEXT NOT NULL DEFAULT '',
  supplier_id TEXT NOT NULL DEFAULT '',
  supplier_name TEXT NOT NULL DEFAULT '',
  producer TEXT NOT NULL DEFAULT '',
  weight REAL NOT NULL DEFAULT 0,
  volume REAL NOT NULL DEFAULT 0,
  warranty INTEGER NOT NULL DEFAULT 0,
  description TEXT NOT NULL DEFAULT '',
  sku_count INTEGER NOT NULL DEFAULT 1,
  sku_diff_price INTEGER NOT NULL DEFAULT 0,
  sales_unit TEXT NOT NULL DEFAULT '',
  purchase_unit TEXT NOT NULL DEFAULT '',
  stock_unit TEXT NOT NULL DEFAULT '',
  trace_type INTEGER NOT NULL DEFAULT 0,
  stock_warning_enable INTEGER NOT NULL DEFAULT 0,
  stock_threshold_max INTEGER NOT NULL DEFAULT 0,
  stock_threshold_min INTEGER NOT NULL DEFAULT 0,
  bn_warning INTEGER NOT NULL DEFAULT 0,
  create_uid TEXT,
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL,
  UNIQUE (company_id, code)
);
CREATE INDEX goods_company_state ON goods(company_id, state);
CREATE INDEX goods_company_cid ON goods(company_id, cid);
-- A keyword search scans this narrow index instead of the wide rows.
CREATE INDEX goods_search ON goods(company_id, search_text, create_time, id);

-- One row per unit and variant; `position` keeps the entries' order.
CREATE TABLE goods_skus (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  goods_id TEXT NOT NULL REFERENCES goods(id) ON DELETE CASCADE,
  position INTEGER NOT NULL,
  name TEXT NOT NULL DEFAULT '',
  skus TEXT NOT NULL DEFAULT '[]',
  unit TEXT NOT NULL,
  scale INTEGER NOT NULL,
  price INTEGER NOT NULL DEFAULT 0,
  market_price INTEGER NOT NULL DEFAULT 0,
  min_price INTEGER NOT NULL DEFAULT 0,
  bid_price INTEGER NOT NULL DEFAULT 0,
  cost_price INTEGER NOT NULL DEFAULT 0,
  code TEXT NOT NULL DEFAULT '',
  img TEXT NOT NULL DEFAULT '',
  zsort INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX goods_skus_goods ON goods_skus(goods_id, position);
CREATE INDEX goods_skus_code ON goods_skus(company_id, code);
