// Shared arithmetic and layout of the benchmarks' figures.
import { readFileSync } from 'node:fs';

// The middle value; values below zero mark a point never reached and are left out.
export function median(values) {
  const reached = values.filter((v) => v >= 0).sort((a, b) => a - b);
  return reached.length ? reached[Math.floor(reached.length / 2)] : NaN;
}

// The machine's one-minute load average, printed beside each figure.
export function loadAverage() {
  return Number(readFileSync('/proc/loadavg', 'utf8').split(' ')[0]);
}

// The figures of each run, as printed beside their median.
export const list = (values, digits = 0) => values.map((v) => v.toFixed(digits)).join(', ');

// rows: [aim, target, measured, met]
export function aimsTable(rows) {
  const header = ['aim', 'target', 'measured', 'met'];
  const cells = [header, ...rows.map(([aim, target, measured, met]) => [aim, target, measured, met ? 'yes' : 'no'])];
  const widths = header.map((_, c) => Math.max(...cells.map((row) => row[c].length)));
  const line = (row) => `| ${row.map((cell, c) => cell.padEnd(widths[c])).join(' | ')} |`;
  return [line(header), `|${widths.map((w) => '-'.repeat(w + 2)).join('|')}|`, ...cells.slice(1).map(line)].join('\n');
}
