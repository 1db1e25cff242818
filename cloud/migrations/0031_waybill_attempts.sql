-- The waybill request a delivery document has sent to the logistics
-- platform and not yet recorded (JSON, empty when none): a retry repeats it
-- under the same request id, so a late answer is never issued twice.
ALTER TABLE deliver_orders ADD COLUMN waybill_attempt TEXT NOT NULL DEFAULT '';
