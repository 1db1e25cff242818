// Address recognition in the real window: text cut to the system clipboard
// is read back through the web view's clipboard permission, recognised by
// the parser chunk served from app://, and saved as the customer's fields.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { useSignedInWindow, useWindowManager, waitFor } from './desktop.mjs';

const CONTROL = '\uE009';
const PASTED = '张三 13812345678 浙江省杭州市西湖区文三路100号';

useWindowManager();

describe('the customer editor in the desktop window', () => {
  const signedIn = useSignedInWindow();

  const valueOf = (placeholder) =>
    signedIn.page.execute(`return document.querySelector('.arco-modal input[placeholder="${placeholder}"]')?.value ?? null`);

  test('"粘贴并识别" fills the fields from the clipboard and saves them', async () => {
    await signedIn.page.execute(`location.hash = '#/store/index'`);
    await signedIn.page.click(`//button[normalize-space()='新增客户']`, 'xpath');
    const box = '.arco-modal textarea';
    // Cut, not typed: the recogniser must find the field empty and read the clipboard.
    await signedIn.page.type(box, PASTED);
    await signedIn.page.type(box, `${CONTROL}ax${CONTROL}`);
    await waitFor('the cut', async () => (await signedIn.page.execute(`return document.querySelector('${box}').value`)) === '');

    await signedIn.page.click(`//button[contains(normalize-space(), '粘贴并识别')]`, 'xpath');
    await waitFor('the recognised telephone', async () => (await valueOf('请填写客户电话')) === '13812345678');
    assert.equal(await valueOf('请输入客户名称'), '张三');
    assert.equal(await valueOf('请填写联系人'), '张三');
    assert.equal(await valueOf('请填写联系地址'), '浙江省 杭州市 西湖区 文三路100号');

    await signedIn.page.click(`//div[contains(@class, 'arco-modal')]//button[normalize-space()='确定']`, 'xpath');
    await signedIn.page.element(`//tbody//tr[contains(., '张三')]`, 'xpath');
  });
});
