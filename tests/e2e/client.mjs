// The sign-in page of the web client as a test sees it.
export const texts = {
  account: '登录账号或手机号',
  password: '登录密码',
  captcha: '验证码',
};

export async function openSignIn(context, baseUrl) {
  const page = await context.newPage();
  await page.goto(`${baseUrl}/#/login`);
  await page.getByPlaceholder(texts.account).waitFor();
  return page;
}

function isIdentityLogin(response) {
  const body = response.request().postData() ?? '';
  return response.url().endsWith('/client') && body.includes('uni-id-co') && body.includes('\\"method\\":\\"login\\"');
}

/** Fills the account form and submits it; resolves once the identity service has answered. */
export async function signIn(page, username, password) {
  await page.getByPlaceholder(texts.account).fill(username);
  await page.getByPlaceholder(texts.password).fill(password);
  const answered = page.waitForResponse(isIdentityLogin);
  await page.getByRole('button', { name: '登录', exact: true }).click();
  await answered;
}

export function storedItem(page, key) {
  return page.evaluate((name) => localStorage.getItem(name), key);
}
