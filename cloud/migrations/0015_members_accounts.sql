-- Members become records of their own: a member may exist before it has a
-- login account (user_id empty), and keeps where and whether that account
-- may sign in. Members already linked keep signing in everywhere, and an
-- "admin" member gets the administrator mark its role now follows.
CREATE TABLE members_rebuilt (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  user_id TEXT REFERENCES users(id),
  name TEXT NOT NULL DEFAULT '',
  role TEXT NOT NULL DEFAULT 'user',
  role_ids TEXT NOT NULL DEFAULT '[]',
  permissions TEXT NOT NULL DEFAULT '[]',
  state INTEGER NOT NULL DEFAULT 1,
  telephone TEXT NOT NULL DEFAULT '',
  work_no TEXT NOT NULL DEFAULT '',
  position TEXT NOT NULL DEFAULT '',
  gender INTEGER NOT NULL DEFAULT 1,
  dept_ids TEXT NOT NULL DEFAULT '[]',
  remark TEXT NOT NULL DEFAULT '',
  user_state INTEGER NOT NULL DEFAULT 1,
  user_origin TEXT NOT NULL DEFAULT 'bind',
  platforms TEXT NOT NULL DEFAULT '["mp","pc"]',
  create_uid TEXT,
  create_time INTEGER NOT NULL,
  UNIQUE (company_id, user_id)
);
INSERT INTO members_rebuilt (id, company_id, user_id, name, role, role_ids, permissions, state, telephone, create_time)
SELECT m.id, m.company_id, m.user_id, m.name, m.role,
  CASE WHEN m.role = 'admin' AND NOT EXISTS (SELECT 1 FROM json_each(m.role_ids) WHERE json_each.value = 'manager-admin')
    THEN json_insert(m.role_ids, '$[#]', 'manager-admin') ELSE m.role_ids END,
  m.permissions, m.state, COALESCE(u.mobile, ''), m.create_time
FROM members m LEFT JOIN users u ON u.id = m.user_id;
DROP TABLE members;
ALTER TABLE members_rebuilt RENAME TO members;
CREATE INDEX members_user ON members(user_id);
CREATE INDEX members_company ON members(company_id, create_time);

-- Roles the system marks as fixed: never edited, assigned or deleted.
ALTER TABLE roles ADD COLUMN disabled INTEGER NOT NULL DEFAULT 0;
