// Reads back a workbook the export module wrote, with the spreadsheet
// package the client uses: text stays text, money exact, local times.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import * as XLSX from 'xlsx';

test('an exported workbook reads back cell for cell', () => {
  const root = mkdtempSync(join(tmpdir(), 'export-'));
  try {
    const answer = JSON.parse(execFileSync(process.env.EXPORT_SAMPLE, [root], { encoding: 'utf8' }));
    const path = new URL(answer.fileUrl).pathname;
    const book = XLSX.read(readFileSync(join(root, path)), { type: 'buffer', cellNF: true });
    assert.deepEqual(book.SheetNames, ['销售单_2026_']);
    const sheet = book.Sheets[book.SheetNames[0]];
    const cell = (ref) => sheet[ref];

    assert.deepEqual(
      ['A1', 'B1', 'C1', 'D1', 'E1', 'F1'].map((ref) => cell(ref).v),
      ['名称', '编号', '金额', '数量', '日期', '行数'],
    );
    for (const [ref, text] of [
      ['A2', '=1+1'],
      ['A3', '@x'],
      ['B2', '0012'],
      ['B3', '6901234567890'],
      ['B4', '中文'],
    ]) {
      assert.equal(cell(ref).t, 's', ref);
      assert.equal(cell(ref).v, text, ref);
      assert.equal(cell(ref).f, undefined, `${ref} is no formula`);
    }
    assert.equal(cell('A4').v.length, 32767);

    for (const [ref, thousandths] of [
      ['C2', 1234567],
      ['C3', -5],
      ['C4', 9007199254740],
      ['D2', 1500],
      ['D3', 1],
    ]) {
      assert.equal(cell(ref).t, 'n', ref);
      assert.equal(Math.round(cell(ref).v * 1000), thousandths, ref);
    }
    assert.equal(cell('F3').v, -3);
    assert.equal(cell('E3'), undefined, 'an empty cell stays blank');

    // 1797168800020 ms in the cloud's local time, as Excel serial days.
    const local = new Date(1797168800020);
    const serial =
      (Date.UTC(
        local.getFullYear(),
        local.getMonth(),
        local.getDate(),
        local.getHours(),
        local.getMinutes(),
        local.getSeconds(),
        20,
      ) -
        Date.UTC(1899, 11, 30)) /
      86400000;
    assert.ok(Math.abs(cell('E2').v - serial) < 1e-8, `${cell('E2').v} vs ${serial}`);
    assert.match(cell('E2').z, /yyyy-mm-dd hh:mm:ss/);
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
});
