-- Unfinished documents parked from the entry screens, per company and
-- document kind. `data` is the document exactly as the client sent it; the
-- cloud never reads inside it and it never feeds the books.
CREATE TABLE parked_drafts (
  id TEXT PRIMARY KEY,
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  orders_type TEXT NOT NULL,
  data TEXT NOT NULL,
  remark TEXT NOT NULL DEFAULT '',
  create_uid TEXT,
  create_date INTEGER NOT NULL
);
CREATE INDEX parked_drafts_kind ON parked_drafts(company_id, orders_type, create_date);
