-- A party's arrears and totals are kept by deltas from here on, so a
-- figure stored stale before would stay wrong: recount every party once
-- from its approved live documents.
UPDATE parties SET (current_arrears, arrears_balance, total_opend, total_settled) = (SELECT ifnull(sum(s.sign * s.open), 0),
  ifnull(sum(s.sign * s.open), 0), CASE WHEN parties.kind = 1 THEN ifnull(sum(s.sign * s.total), 0) ELSE 0 END,
  CASE WHEN parties.kind = 1 THEN ifnull(sum(s.sign * s.settled), 0) ELSE 0 END
  FROM (SELECT CASE WHEN o.kind IN ('sales', 'purchase') THEN 1 ELSE -1 END AS sign, o.orders_total_money AS total,
    o.settle_money AS settled, o.orders_total_money - o.settle_money - o.settle_discount_money - o.settle_chargeoff_money AS open
    FROM trading_orders o WHERE o.company_id = parties.company_id AND o.party_id = parties.id AND o.voided = 0 AND o.state >= 1) s);

-- A party's documents still open: applying an advance and the settle
-- picker read these alone, not the party's whole history. Its columns give
-- the planner more to match than any other index of the documents.
CREATE INDEX trading_orders_open ON trading_orders(company_id, party_id, kind, voided, state)
  WHERE voided = 0 AND state >= 1 AND settle_state <> 9;

-- The latest purchase-in of a stock record, for the last purchase price,
-- without reading the company's other purchase-ins.
CREATE INDEX stock_flows_purchases ON stock_flows(record_id, opt_type, seq);
