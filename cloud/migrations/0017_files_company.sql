-- The company whose folder a stored file lies in, so a company's files are
-- listed without scanning everyone's. Avatars and temporary files have none.
ALTER TABLE files ADD COLUMN company_id TEXT;

UPDATE files
   SET company_id = substr(path, 12, instr(substr(path, 12), '/') - 1)
 WHERE path LIKE 'cloud-file/%/%/%'
   AND substr(path, 12, instr(substr(path, 12), '/') - 1) IN (SELECT id FROM companies);

CREATE INDEX files_company ON files(company_id, create_time);
