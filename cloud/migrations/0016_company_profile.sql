-- The company profile's fields beside name, contact and logo.
ALTER TABLE companies ADD COLUMN telephone TEXT NOT NULL DEFAULT '';
ALTER TABLE companies ADD COLUMN address TEXT NOT NULL DEFAULT '';
ALTER TABLE companies ADD COLUMN trade INTEGER NOT NULL DEFAULT 10;
ALTER TABLE companies ADD COLUMN admin_name TEXT NOT NULL DEFAULT '';
UPDATE companies SET admin_name = (SELECT m.name FROM members m WHERE m.company_id = companies.id AND m.role = 'creator' LIMIT 1)
WHERE EXISTS (SELECT 1 FROM members m WHERE m.company_id = companies.id AND m.role = 'creator');
