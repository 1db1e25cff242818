-- A trading line's base quantity and cost as whole numbers, so that lists
-- can sum them: `base_cnt` in thousandths of the base unit, `cost_price`
-- (per line unit) and `cost_amount` in tenths of a fen. Lines saved before
-- take the cost the save recorded in `data` (fen on the wire) and the base
-- quantity rounded half away from zero, as the save computes it.
ALTER TABLE trading_lines ADD COLUMN base_cnt INTEGER NOT NULL DEFAULT 0;
ALTER TABLE trading_lines ADD COLUMN cost_price INTEGER NOT NULL DEFAULT 0;
ALTER TABLE trading_lines ADD COLUMN cost_amount INTEGER NOT NULL DEFAULT 0;
UPDATE trading_lines SET
  base_cnt = CASE WHEN goods_cnt * unit_scale >= 0 THEN (goods_cnt * unit_scale + 500) / 1000
                  ELSE (goods_cnt * unit_scale - 500) / 1000 END,
  cost_price = CAST(ROUND(ifnull(json_extract(data, '$.cost_price'), 0) * 10) AS INTEGER),
  cost_amount = CAST(ROUND(ifnull(json_extract(data, '$.cost_money'), 0) * 10) AS INTEGER);
