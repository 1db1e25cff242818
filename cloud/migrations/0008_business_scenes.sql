-- QR scenes a member shows for a phone to answer (a location, a member
-- binding). The id is kept only hashed.
CREATE TABLE business_scenes (
  scene_hash TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  scene TEXT NOT NULL,
  creator_id TEXT NOT NULL,
  options TEXT NOT NULL DEFAULT '{}',
  state INTEGER NOT NULL DEFAULT 0,
  result TEXT,
  expires_at INTEGER NOT NULL,
  create_time INTEGER NOT NULL
);
CREATE INDEX business_scenes_company ON business_scenes(company_id);
