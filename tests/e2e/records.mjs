// What the record lists' flows share: the administrator's client for records
// a screen only reads, dialogs by title, sheet files, and the "导数据" menu's
// import and export.
import { readFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import XLSX from 'xlsx';
import '../support/register-pages.mjs';
import { createClient } from '../support/cloud-client.mjs';

export const dialogOf = (page, title) => page.locator('.arco-modal').filter({ hasText: title });

/** The administrator's client of the suite's cloud. */
export async function adminClient(env) {
  const client = await createClient(env.cloud.gatewayUrl, { dataDir: env.cloud.dataDir });
  await client.signIn({ username: env.cloud.admin.username, password: env.cloud.admin.password });
  return client;
}

const templates = JSON.parse(readFileSync(new URL('../../web/src/excelTemplates/templates.json', import.meta.url), 'utf8'));

/** The client's import template of that file name ("goods-template.xlsx"): `sheet` and `headers`. */
export const templateOf = (fileName) => templates.find((template) => template.fileName === fileName);

/** An upload in the layout of the template `fileName`: a notes row, its headers, then `rows`. */
export function sheetFile(fileName, rows) {
  const { sheet, headers } = templateOf(fileName);
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet([['说明'], headers, ...rows]), sheet);
  return {
    name: fileName,
    mimeType: 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet',
    buffer: Buffer.from(XLSX.write(book, { type: 'buffer', bookType: 'xlsx' })),
  };
}

/** Chooses `option` of the "导数据" menu and hands `file` to the import dialog titled `title`; resolves with the dialog. */
export async function importThroughMenu(page, { option, title, file }) {
  await page.getByRole('button', { name: '导数据' }).click();
  await page.locator('.arco-dropdown-option').filter({ hasText: option }).click();
  const dialog = dialogOf(page, title);
  await dialog.locator('input[type=file]').setInputFiles(file);
  return dialog;
}

/**
 * Chooses `option` of the "导数据" menu, waits for the confirmation titled
 * `title` asking `question`, exports, and resolves with the saved file's
 * lines (arrays of cells, blanks as '').
 */
export async function exportThroughMenu(page, { option, title, question }) {
  await page.getByRole('button', { name: '导数据' }).click();
  await page.locator('.arco-dropdown-option').filter({ hasText: option }).click();
  const confirm = dialogOf(page, title);
  await confirm.getByText(question).waitFor();
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    confirm.getByRole('button', { name: '立即导出' }).click(),
  ]);
  const book = XLSX.read(await readFile(await download.path()));
  return XLSX.utils.sheet_to_json(book.Sheets[book.SheetNames[0]], { header: 1, defval: '' });
}
