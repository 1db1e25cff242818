-- Accounts, sessions and the checks around signing in.
CREATE TABLE users (
  id TEXT PRIMARY KEY,
  username TEXT UNIQUE COLLATE NOCASE,
  mobile TEXT UNIQUE,
  email TEXT UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL,
  nickname TEXT NOT NULL DEFAULT '',
  avatar TEXT NOT NULL DEFAULT '',
  username_confirmed INTEGER NOT NULL DEFAULT 0,
  password_confirmed INTEGER NOT NULL DEFAULT 0,
  mobile_confirmed INTEGER NOT NULL DEFAULT 0,
  weixin_confirmed INTEGER NOT NULL DEFAULT 0,
  default_company_id TEXT,
  create_time INTEGER NOT NULL
);

-- Session tokens are kept only as SHA-256 hashes.
CREATE TABLE user_tokens (
  token_hash TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  expires_at INTEGER NOT NULL,
  create_time INTEGER NOT NULL
);
CREATE INDEX user_tokens_user ON user_tokens(user_id);

-- Failed sign-ins per account key, to demand a captcha after repeated ones.
CREATE TABLE login_failures (
  account_key TEXT PRIMARY KEY,
  failures INTEGER NOT NULL,
  last_time INTEGER NOT NULL
);

-- One pending image captcha per device and scene; the answer is hashed.
CREATE TABLE captchas (
  device_id TEXT NOT NULL,
  scene TEXT NOT NULL,
  answer_hash TEXT NOT NULL,
  expires_at INTEGER NOT NULL,
  PRIMARY KEY (device_id, scene)
);

CREATE TABLE sms_codes (
  mobile TEXT NOT NULL,
  scene TEXT NOT NULL,
  code_hash TEXT NOT NULL,
  device_id TEXT NOT NULL,
  attempts INTEGER NOT NULL DEFAULT 0,
  used INTEGER NOT NULL DEFAULT 0,
  expires_at INTEGER NOT NULL,
  create_time INTEGER NOT NULL
);
CREATE INDEX sms_codes_mobile ON sms_codes(mobile, scene, create_time);
CREATE INDEX sms_codes_device ON sms_codes(device_id, create_time);

-- Sign-in by QR code: the scene id is a bearer credential, kept hashed.
CREATE TABLE qr_scenes (
  scene_hash TEXT PRIMARY KEY,
  state INTEGER NOT NULL,
  user_id TEXT,
  token TEXT,
  expires_at INTEGER NOT NULL,
  create_time INTEGER NOT NULL
);

CREATE TABLE companies (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  contact TEXT NOT NULL DEFAULT '',
  logo_url TEXT NOT NULL DEFAULT '',
  creator_uid TEXT NOT NULL REFERENCES users(id),
  create_time INTEGER NOT NULL
);

CREATE TABLE roles (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  permissions TEXT NOT NULL DEFAULT '[]',
  state INTEGER NOT NULL DEFAULT 1,
  create_time INTEGER NOT NULL
);
CREATE INDEX roles_company ON roles(company_id);

-- role: "creator", "admin" or "user"; role_ids and permissions are JSON lists.
CREATE TABLE members (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  user_id TEXT NOT NULL REFERENCES users(id),
  name TEXT NOT NULL DEFAULT '',
  role TEXT NOT NULL DEFAULT 'user',
  role_ids TEXT NOT NULL DEFAULT '[]',
  permissions TEXT NOT NULL DEFAULT '[]',
  state INTEGER NOT NULL DEFAULT 1,
  create_time INTEGER NOT NULL,
  UNIQUE (company_id, user_id)
);
CREATE INDEX members_user ON members(user_id);

CREATE TABLE files (
  upload_id TEXT PRIMARY KEY,
  path TEXT NOT NULL,
  user_id TEXT,
  size INTEGER NOT NULL DEFAULT 0,
  state INTEGER NOT NULL DEFAULT 0,
  expires_at INTEGER NOT NULL,
  create_time INTEGER NOT NULL
);

CREATE TABLE stat_reports (
  id INTEGER PRIMARY KEY,
  device_id TEXT NOT NULL DEFAULT '',
  body TEXT NOT NULL,
  create_time INTEGER NOT NULL
);
