-- Statistics reports older than the kept window are found by their time
-- through this index instead of a walk over every report.
CREATE INDEX stat_reports_time ON stat_reports(create_time);
