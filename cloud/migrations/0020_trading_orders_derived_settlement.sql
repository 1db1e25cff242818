-- What is settled and what is open follow from the settled figures and the
-- total; kept as columns of their own they were never written and read 0.
ALTER TABLE trading_orders DROP COLUMN onsettle_money;
ALTER TABLE trading_orders DROP COLUMN unsettle_money;
