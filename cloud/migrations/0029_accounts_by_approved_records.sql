-- A fund account moves when its record is approved, no longer when it is
-- saved: every account's totals are recounted from its approved live
-- records, so records still waiting for approval no longer count.
UPDATE fund_accounts SET
  receipts = (SELECT ifnull(sum(s.account_in), 0) FROM settle_orders s
              WHERE s.company_id = fund_accounts.company_id AND s.account_id = fund_accounts.code AND s.voided = 0 AND s.state >= 1),
  payments = (SELECT ifnull(sum(s.account_out), 0) FROM settle_orders s
              WHERE s.company_id = fund_accounts.company_id AND s.account_id = fund_accounts.code AND s.voided = 0 AND s.state >= 1);
