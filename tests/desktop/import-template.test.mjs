// Import templates saved from the desktop window: the path picked in the save
// dialog receives the template file the client serves.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { describe, test } from 'node:test';
import { findWindow, run, useSignedInWindow, useWindowManager, waitFor } from './desktop.mjs';

// The host embeds the client's build, templates included.
const TEMPLATE = new URL('../../web/dist/static/excel/goods-template.xlsx', import.meta.url);

useWindowManager();

describe('import templates in the desktop window', () => {
  const signedIn = useSignedInWindow();

  // Clicked in the page: a pointer click can land while the menu or dialog still moves in.
  const clickInPage = async (xpath) => {
    await signedIn.page.element(xpath, 'xpath');
    await signedIn.page.execute(
      `document.evaluate(${JSON.stringify(xpath)}, document, null, XPathResult.FIRST_ORDERED_NODE_TYPE, null).singleNodeValue.click()`,
    );
  };

  test('"点击下载Excel模板" of the goods import saves the template where the dialog says', async () => {
    const path = `${mkdtempSync(`${tmpdir()}/template-`)}/goods.xlsx`;
    await signedIn.page.execute(`location.hash = '#/goods/index'`);
    await clickInPage(`//button[contains(normalize-space(), '导数据')]`);
    await clickInPage(`//*[contains(@class, 'arco-dropdown-option')][normalize-space()='导入商品数据']`);
    await clickInPage(`//button[normalize-space()='点击下载Excel模板']`);

    // The dialog suggests the template's name; a full path typed over it picks the folder too.
    const dialog = await waitFor('the save dialog', () => findWindow('保存'));
    await run('xdotool', ['windowactivate', '--sync', dialog]);
    await run('xdotool', ['key', '--clearmodifiers', 'ctrl+a']);
    await run('xdotool', ['type', '--delay', '20', path]);
    await run('xdotool', ['key', 'Return']);

    const expected = readFileSync(TEMPLATE);
    await waitFor('the written template', () => existsSync(path) && statSync(path).size >= expected.length);
    assert.deepEqual(readFileSync(path), expected);
  });
});
