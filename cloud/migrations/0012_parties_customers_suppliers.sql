-- Customers (kind 1) and suppliers (kind 2) in one table. Account figures
-- are tenths of a fen (points a plain count), kept by settlement; the
-- credit limit is yuan as entered.
CREATE TABLE parties (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  kind INTEGER NOT NULL,
  code TEXT NOT NULL,
  name TEXT NOT NULL,
  initials TEXT NOT NULL DEFAULT '',
  contact TEXT NOT NULL DEFAULT '',
  telephone TEXT NOT NULL DEFAULT '',
  address TEXT NOT NULL DEFAULT '',
  regions TEXT NOT NULL DEFAULT '[]',
  regioncode TEXT NOT NULL DEFAULT '',
  state INTEGER NOT NULL DEFAULT 1,
  imgs TEXT NOT NULL DEFAULT '[]',
  img TEXT NOT NULL DEFAULT '',
  remark TEXT NOT NULL DEFAULT '',
  create_mid TEXT NOT NULL DEFAULT '',
  sale_mid TEXT NOT NULL DEFAULT '',
  sale_grade INTEGER NOT NULL DEFAULT 0,
  sale_discount_rate REAL NOT NULL DEFAULT 10,
  max_debt_amount REAL,
  qq TEXT NOT NULL DEFAULT '',
  weixin TEXT NOT NULL DEFAULT '',
  email TEXT NOT NULL DEFAULT '',
  postal TEXT NOT NULL DEFAULT '',
  show_identity INTEGER NOT NULL DEFAULT 0,
  identity TEXT NOT NULL DEFAULT '{}',
  initial_arrears INTEGER NOT NULL DEFAULT 0,
  current_arrears INTEGER NOT NULL DEFAULT 0,
  arrears_balance INTEGER NOT NULL DEFAULT 0,
  stored_balance INTEGER NOT NULL DEFAULT 0,
  gift_balance INTEGER NOT NULL DEFAULT 0,
  available_balance INTEGER NOT NULL DEFAULT 0,
  points_balance INTEGER NOT NULL DEFAULT 0,
  total_opend INTEGER NOT NULL DEFAULT 0,
  total_settled INTEGER NOT NULL DEFAULT 0,
  total_recharge INTEGER NOT NULL DEFAULT 0,
  create_uid TEXT,
  create_time INTEGER NOT NULL,
  update_time INTEGER NOT NULL,
  UNIQUE (company_id, kind, code)
);
CREATE INDEX parties_company ON parties(company_id, kind, create_time);
CREATE INDEX parties_member ON parties(company_id, kind, create_mid);

-- Tags a party carries; read from both ends (a party's tags, a tag's count).
CREATE TABLE party_tag_links (
  party_id TEXT NOT NULL REFERENCES parties(id) ON DELETE CASCADE,
  tag_id TEXT NOT NULL REFERENCES party_tags(id) ON DELETE CASCADE,
  PRIMARY KEY (party_id, tag_id)
);
CREATE INDEX party_tag_links_tag ON party_tag_links(tag_id, party_id);

-- Groups ("cate") and the sales area path ("area", in path order) of a party.
CREATE TABLE party_category_links (
  party_id TEXT NOT NULL REFERENCES parties(id) ON DELETE CASCADE,
  category_id TEXT NOT NULL REFERENCES party_categories(id) ON DELETE CASCADE,
  role TEXT NOT NULL,
  position INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (party_id, role, category_id)
);
CREATE INDEX party_category_links_category ON party_category_links(category_id, party_id);
