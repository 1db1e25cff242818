// The shape of the cloud's outside peers: JSON over POST to
// `<url>/<operation>` with `Authorization: Bearer <key>` on a free loopback
// port; refusals answer {message}. `handle(operation, body)` answers
// [status, body], or a promise of it; every call is recorded in `calls`.
import { createServer } from 'node:http';

export async function startJsonPostServer({ key, handle }) {
  const calls = [];

  function answer(response, status, body) {
    response.writeHead(status, { 'content-type': 'application/json' });
    response.end(JSON.stringify(body));
  }

  const server = createServer((request, response) => {
    let text = '';
    request.on('data', (chunk) => (text += chunk));
    request.on('end', async () => {
      if (request.method !== 'POST' || request.headers.authorization !== `Bearer ${key}`)
        return answer(response, 401, { message: '未授权' });
      let body;
      try {
        body = JSON.parse(text);
      } catch {
        return answer(response, 400, { message: '请求格式错误' });
      }
      const operation = request.url.split('/').pop();
      calls.push({ operation, body });
      const [status, reply] = await handle(operation, body);
      answer(response, status, reply);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));

  return {
    url: `http://127.0.0.1:${server.address().port}`,
    calls,
    stop: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
