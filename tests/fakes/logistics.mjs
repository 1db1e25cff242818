// A stand-in for the logistics platform that issues express waybills:
// JSON over POST with a bearer key on a free loopback port. "token"
// exchanges an access code; "waybill-templates" and "subscriptions" list;
// "waybills" issues one waybill per request id, numbered per carrier, with
// print data whose template lives on the loopback, and answers a repeated
// `requestId` with the same waybills; "cancel" is recorded. `issuedCodes`
// and `cancelledCodes` list what it issued and cancelled. It can refuse
// every call, or hold them until released.
import { startJsonPostServer } from './json-post-server.mjs';

const CARRIER_NAMES = { yunda: '韵达快递', ems: 'EMS', zhongtong: '中通快递', shunfeng: '顺丰快递' };

/**
 * @param {object} options
 * @param {string} options.key the bearer key the local cloud must send
 * @param {string[]} [options.subscribed] carrier codes the platform reports subscribed
 */
export async function startLogistics({ key, subscribed = ['yunda'] }) {
  const issued = new Map();
  const byRequest = new Map();
  const waybills = [];
  const cancels = [];
  const tokens = new Map();
  const state = { failure: '', stalled: null };

  function issueOnce(body) {
    if (!body.requestId) return issue(body);
    if (!byRequest.has(body.requestId)) byRequest.set(body.requestId, issue(body));
    return byRequest.get(body.requestId);
  }

  function issue(body) {
    const count = (issued.get(body.cpCode) ?? 0) + 1;
    issued.set(body.cpCode, count);
    const waybillCode = `${body.cpCode.toUpperCase()}${String(count).padStart(8, '0')}`;
    const waybill = {
      waybillCode,
      cpCode: body.cpCode,
      cpName: CARRIER_NAMES[body.cpCode] ?? body.cpCode,
      printData: {
        data: { waybillCode, recipient: body.receiver, sender: body.sender },
        templateURL: `http://127.0.0.1/waybill-templates/${body.waybillTemplate}.xml`,
        signature: `sig-${waybillCode}`,
      },
    };
    waybills.push({ ...waybill, token: body.token, orderNo: body.orderNo });
    return [waybill];
  }

  function answer(operation, body) {
    if (state.failure) return [502, { message: state.failure }];
    if (operation !== 'token' && operation !== 'waybill-templates' && !body.token) return [401, { message: '商家未授权' }];
    switch (operation) {
      case 'token': {
        const token = `TOKEN-${body.accessCode}`;
        tokens.set(body.accessCode, token);
        return [200, { token }];
      }
      case 'waybill-templates':
        return [200, [{ _id: `${body.cpCode}-standard`, name: `${CARRIER_NAMES[body.cpCode] ?? body.cpCode}标准面单` }]];
      case 'subscriptions':
        return [200, subscribed.map((cpCode) => ({ cpCode }))];
      case 'waybills':
        return [200, issueOnce(body)];
      case 'cancel':
        cancels.push({ cpCode: body.cpCode, waybillCodes: body.waybillCodes, token: body.token });
        return [200, {}];
      default:
        return [404, { message: '未知的操作' }];
    }
  }

  async function handle(operation, body) {
    if (state.stalled) await state.stalled.promise;
    return answer(operation, body);
  }

  const server = await startJsonPostServer({ key, handle });

  return {
    url: server.url,
    calls: server.calls,
    waybills,
    cancels,
    tokens,
    get issuedCodes() {
      return waybills.map((waybill) => waybill.waybillCode);
    },
    get cancelledCodes() {
      return cancels.flatMap((cancel) => cancel.waybillCodes);
    },
    /** Refuses every call with `message` (empty: answers again). */
    fail(message = '物流平台故障') {
      state.failure = message;
    },
    /** Holds every call until `release()`. */
    stall() {
      let release;
      const promise = new Promise((resolve) => (release = resolve));
      state.stalled = { promise, release };
    },
    release() {
      state.stalled?.release();
      state.stalled = null;
    },
    stop: server.stop,
  };
}
