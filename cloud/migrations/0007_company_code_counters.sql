-- The last number handed out per company and kind of generated code
-- (goods, parties, ...), so that two saves never get the same one.
CREATE TABLE code_counters (
  company_id TEXT NOT NULL REFERENCES companies(id) ON DELETE CASCADE,
  kind TEXT NOT NULL,
  last_value INTEGER NOT NULL,
  PRIMARY KEY (company_id, kind)
);
