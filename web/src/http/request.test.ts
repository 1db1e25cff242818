import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest'
import { Message, Notification } from '@arco-design/web-vue'
import { installUni } from '@/uni'
import { fakeGateway, type CloudFunction } from '@/test/fakeGateway'
import { http } from './client'
import { httpInstance } from './instance'
import { finishProgress, startProgress } from './progress'
import { sessionFailureCount } from './session-failures'
import { setSessionLostHandlers } from './session-lost'
import { uniTransport } from './uni-transport'

vi.mock('@arco-design/web-vue', () => ({
  Message: { error: vi.fn(), clear: vi.fn() },
  Notification: { error: vi.fn() },
}))
vi.mock('./progress', () => ({ startProgress: vi.fn(), finishProgress: vi.fn() }))

let answer: CloudFunction = () => ({ code: 0, data: {} })
const gateway = fakeGateway({
  'pelor-app': (args) => answer(args),
  'pelor-common': (args) => ({ code: 0, data: { echoed: args.action } }),
})

const sessionHandlers = { sessionLost: vi.fn(), membershipLost: vi.fn() }

beforeAll(() => {
  installUni(uniTransport)
  setSessionLostHandlers(sessionHandlers)
  httpInstance.defaults.adapter = gateway.adapter
})

beforeEach(() => {
  vi.clearAllMocks()
  gateway.recover()
  gateway.calls.length = 0
  localStorage.clear()
  answer = () => ({ code: 0, data: {} })
})

function answerWith(result: unknown) {
  answer = () => result
}

describe('cloud answers', () => {
  it.each([
    ['code 0', { code: 0, data: 7 }],
    ['no code', { data: 7 }],
    ['empty code', { code: '', data: 7 }],
    ['null code', { code: null, data: 7 }],
    ['false code', { code: false, data: 7 }],
  ])('succeeds with %s', async (_, result) => {
    answerWith(result)
    await expect(http.post('sales/orders/getOrders', { id: 1 })).resolves.toMatchObject({ data: 7 })
    expect(Message.error).not.toHaveBeenCalled()
  })

  it.each([
    ['the text "0"', { code: '0', message: '失败了' }],
    ['a number', { code: 500, message: '失败了' }],
    ['a text', { code: 'E1', message: '失败了' }],
  ])('fails with %s as code, throwing the answer message', async (_, result) => {
    answerWith(result)
    await expect(http.post('sales/orders/getOrders')).rejects.toThrow('失败了')
    expect(Message.error).toHaveBeenCalledOnce()
    expect(vi.mocked(finishProgress).mock.calls.length).toBe(vi.mocked(startProgress).mock.calls.length)
  })

  it.each([
    [
      'an identity text',
      { code: 'uni-id-account-not-exists-in-current-app', message: 'raw' },
      '账号错误或未授权使用电脑端',
      'message',
    ],
    ['a 15-character text', { code: 1, message: '一二三四五六七八九十一二三四五' }, '一二三四五六七八九十一二三四五', 'message'],
    [
      'a 16-character text',
      { code: 1, message: '一二三四五六七八九十一二三四五六' },
      '一二三四五六七八九十一二三四五六',
      'notification',
    ],
    ['no message', { code: 1 }, '发生异常', 'message'],
  ])('shows %s once, by length', async (_, result, text, kind) => {
    answerWith(result)
    await expect(http.get('system/dict/list')).rejects.toThrow()
    const shown = kind === 'message' ? Message.error : Notification.error
    const other = kind === 'message' ? Notification.error : Message.error
    expect(shown).toHaveBeenCalledExactlyOnceWith(text)
    expect(other).not.toHaveBeenCalled()
  })

  it.each([['uni-id-token-expired'], ['uni-id-check-token-failed'], [401]])(
    'goes to the sign-in page without a message on the session code %s',
    async (code) => {
      answerWith({ code, message: 'expired' })
      const failuresBefore = sessionFailureCount()
      await expect(http.get('user/getUserInfo', {})).rejects.toThrow('Token失效, 请重新登录')
      expect(sessionHandlers.sessionLost).toHaveBeenCalledOnce()
      expect(sessionHandlers.membershipLost).not.toHaveBeenCalled()
      expect(sessionFailureCount()).toBe(failuresBefore + 1)
      expect(Message.error).not.toHaveBeenCalled()
      expect(Notification.error).not.toHaveBeenCalled()
    },
  )

  it('treats the text "401" as an ordinary failure', async () => {
    answerWith({ code: '401', message: '其他' })
    const failuresBefore = sessionFailureCount()
    await expect(http.get('user/getUserInfo')).rejects.toThrow('其他')
    expect(sessionHandlers.sessionLost).not.toHaveBeenCalled()
    expect(sessionFailureCount()).toBe(failuresBefore)
  })

  it('goes to the 403 page without a message when the user is no member of the company', async () => {
    answerWith({ code: 'uni-id-company-member-failed' })
    await expect(http.get('system/company/get')).rejects.toThrow('当前账号非该商户成员，无权限访问')
    expect(sessionHandlers.membershipLost).toHaveBeenCalledOnce()
    expect(sessionHandlers.sessionLost).not.toHaveBeenCalled()
    expect(Message.error).not.toHaveBeenCalled()
  })
})

describe('transport failures', () => {
  it.each([
    ['HTTP 408', 408, '请求超时(408)'],
    ['HTTP 502', 502, '网络错误(502)'],
    ['a status without text', 418, '系统异常, 请检查网络或联系管理员！'],
    ['no response (time-out)', undefined, '系统异常, 请检查网络或联系管理员！'],
  ])('clear the messages and show the text of %s, and the call rejects', async (_, status, text) => {
    gateway.failWith(status)
    await expect(http.post('sales/orders/listOrders', {})).rejects.toBeTruthy()
    expect(Message.clear).toHaveBeenCalled()
    expect(Message.error).toHaveBeenLastCalledWith(text)
  })
})

describe('the call envelope', () => {
  it('sends get parameters as data, with the stored company', async () => {
    localStorage.setItem('uni_company_id', 'c-42')
    await http.get('sales/orders/listOrders', { pageNo: 1, pageSize: 10 })
    const [call] = gateway.invokes()
    expect(call.functionTarget).toBe('pelor-app')
    expect(call.functionArgs).toMatchObject({
      action: 'sales/orders/listOrders',
      data: { pageNo: 1, pageSize: 10 },
      companyId: 'c-42',
    })
  })

  it('sends an empty object for a post without a body, and no company when none is stored', async () => {
    await http.post('user/getUserLoginInfo')
    expect(gateway.invokes()[0].functionArgs).toMatchObject({ data: {}, companyId: null })
  })

  it('calls the cloud function the target option names', async () => {
    const answerOfCommon = await http.post('dynamic/getRowDatas', {}, { target: 'pelor-common' })
    expect(gateway.invokes()[0].functionTarget).toBe('pelor-common')
    expect(answerOfCommon.data).toEqual({ echoed: 'dynamic/getRowDatas' })
  })

  it('adds the session token header to the cloud gateway only', async () => {
    localStorage.setItem('uni_id_token', 'session-1')
    await http.post('user/getUserLoginInfo')
    expect(gateway.calls.every((call) => call.headers.token === 'session-1')).toBe(true)
    await window.uni.request({ url: 'https://elsewhere.example/api', method: 'POST', data: {} })
    expect(gateway.calls.at(-1)?.headers.token).toBeUndefined()
  })
})

describe('uni.request', () => {
  it('completes with status 200 and the body on success', async () => {
    const complete = vi.fn()
    await window.uni.request({ url: 'http://127.0.0.1:8790/client', method: 'POST', data: {}, header: { a: 'b' }, complete })
    expect(complete).toHaveBeenCalledWith({ data: { success: true, data: {} }, statusCode: 200, header: { a: 'b' } })
  })

  it('completes a failure without a status code, so the waiting call rejects', async () => {
    gateway.failWith(undefined)
    const fail = vi.fn()
    const complete = vi.fn()
    await expect(window.uni.request({ url: 'http://127.0.0.1:8790/client', fail, complete })).rejects.toBeTruthy()
    expect(fail).toHaveBeenCalledWith({ errMsg: 'transport failed' })
    expect(complete).toHaveBeenCalledWith({ errMsg: 'transport failed' })
  })
})
