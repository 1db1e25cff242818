// The host's page (app://localhost, a secure origin) reaches the local print
// peers, which speak plain ws:// on localhost.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { startPrintAssistant } from '../fakes/print-assistant.mjs';
import { startPrintComponent } from '../fakes/print-component.mjs';
import { build, openPage } from './desktop.mjs';

const settings = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));
const token = `${settings.print.assistantToken}-`;

// Opens a WebSocket from the page, sends `first` once open (and `reply(message)`
// for each message while it returns text), and answers the first message `want` matches.
function exchange(url, first, reply, want) {
  return `const done = arguments[arguments.length - 1];
    const socket = new WebSocket(${JSON.stringify(url)});
    const reply = ${reply};
    const want = ${want};
    socket.onopen = () => ${JSON.stringify(first)} && socket.send(${JSON.stringify(first)});
    socket.onerror = () => done({ error: 'socket error' });
    socket.onmessage = ({ data }) => {
      if (want(data)) { socket.close(); done({ value: data }); return; }
      const answer = reply(data);
      if (answer) socket.send(answer);
    };`;
}

describe('the local print peers from the host page', () => {
  let page;
  let assistant;
  let component;

  before(async () => {
    assistant = await startPrintAssistant({ accessToken: settings.print.assistantToken, printers: { '': [{ name: '标签机' }] } });
    component = await startPrintComponent({ printers: [{ name: 'CN-200' }], defaultPrinter: 'CN-200' });
    page = await openPage(`${build}/host/vtrpcapp-automation`);
  });

  after(async () => {
    await page?.close();
    await assistant?.stop();
    await component?.stop();
  });

  test('the print assistant admits the page and sends its printers', async () => {
    // socket.io over its WebSocket transport: engine "open", namespace connect with the token, then events.
    const answer = await page.execute(
      exchange(
        'ws://localhost:17521/socket.io/?EIO=4&transport=websocket',
        '',
        `(data) => data.startsWith('0') ? '40' + JSON.stringify({ token: ${JSON.stringify(token)} }) : data === '2' ? '3' : ''`,
        `(data) => data.startsWith('42')`,
      ),
    );
    assert.deepEqual(JSON.parse(answer.value.slice(2)), ['printerList', [{ name: '标签机' }]]);
    assert.equal(assistant.connections.at(-1).origin, 'app://localhost');
  });

  test('the print component answers the page', async () => {
    const answer = await page.execute(
      exchange(
        'ws://localhost:13528',
        JSON.stringify({ requestID: 'r1', version: '1.0', cmd: 'getPrinters' }),
        '() => ""',
        '() => true',
      ),
    );
    assert.deepEqual(JSON.parse(answer.value), {
      cmd: 'getPrinters',
      requestID: 'r1',
      printers: [{ name: 'CN-200' }],
      defaultPrinter: 'CN-200',
    });
  });
});
