// A stand-in for the print relay of the cloud printers: JSON over POST on a
// free loopback port, with a bearer key. "verify-code" prints a code (the
// test reads it from `codes`), "bind" accepts only that code, "devices"
// lists the boxes of an lk device, "status" reports, "print" records the
// task. It can go offline, when every call is refused.
import { startJsonPostServer } from './json-post-server.mjs';

/**
 * @param {object} options
 * @param {string} options.key the bearer key the local cloud must send
 * @param {Record<string, object[]>} [options.lkDevices] devices per lk device number
 * @param {Record<string, string>} [options.lkKeys] device key per lk device number
 */
export async function startPrintRelay({ key, lkDevices = {}, lkKeys = {} }) {
  const codes = new Map();
  const bound = new Set();
  const tasks = [];
  const state = { offline: false };

  function handle(operation, body) {
    const { kind, deviceId, deviceKey } = body;
    if (state.offline) return [503, { message: '打印机离线' }];
    if (kind === 'lk-cloud-print' && operation !== 'verify-code' && lkKeys[deviceId] !== deviceKey)
      return [403, { message: '设备密钥错误' }];
    switch (operation) {
      case 'verify-code': {
        const code = String(100000 + Math.floor(Math.random() * 900000));
        codes.set(deviceId, code);
        return [200, {}];
      }
      case 'bind':
        if (codes.get(deviceId) !== body.verifyCode) return [400, { message: '验证码错误' }];
        bound.add(deviceId);
        return [200, {}];
      case 'devices':
        return [200, lkDevices[deviceId] ?? []];
      case 'status':
        return [200, { online: true, status: 'ready', lastTaskTime: tasks.at(-1)?.time ?? null }];
      case 'print':
        if (kind === 'cn-cloud-print' && !bound.has(deviceId)) return [400, { message: '设备未绑定' }];
        tasks.push({ kind, deviceId, deviceKey, task: body.task, time: Date.now() });
        return [200, {}];
      default:
        return [404, { message: '未知的操作' }];
    }
  }

  const server = await startJsonPostServer({ key, handle });

  return {
    url: server.url,
    codes,
    tasks,
    calls: server.calls,
    goOffline(offline = true) {
      state.offline = offline;
    },
    stop: server.stop,
  };
}
