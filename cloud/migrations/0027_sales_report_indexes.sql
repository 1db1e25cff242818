-- The sales reports and the home figures read a kind's documents over a
-- period with every column they filter, group and sum, and each document's
-- lines with their figures, from indexes alone.
CREATE INDEX trading_orders_reports ON trading_orders(company_id, kind, voided, orders_date, state, party_id, create_mid, create_uid,
  orders_total_money, goods_total_money, orders_discount_money, orders_extend_fee);
CREATE INDEX trading_lines_reports ON trading_lines(orders_id, company_id, goods_id, total_money, base_cnt, cost_amount);
