import { AxiosError, type AxiosAdapter, type InternalAxiosRequestConfig } from 'axios'

export type CloudFunction = (args: Record<string, any>) => unknown

export interface GatewayCall {
  url: string
  headers: Record<string, unknown>
  functionTarget?: string
  functionArgs?: Record<string, any>
}

/**
 * A stand-in for the cloud gateway behind the HTTP instance: it answers the
 * cloud client library's access-token and invoke methods with what the given
 * cloud functions return, or throws the transport failure it is told to.
 */
export function fakeGateway(functions: Record<string, CloudFunction>) {
  const calls: GatewayCall[] = []
  let transportFailure: ((config: InternalAxiosRequestConfig) => never) | undefined

  const adapter: AxiosAdapter = async (config) => {
    const headers = config.headers.toJSON() as Record<string, unknown>
    const call: GatewayCall = { url: config.url ?? '', headers }
    calls.push(call)
    if (transportFailure) transportFailure(config)
    const body = typeof config.data === 'string' ? JSON.parse(config.data) : config.data
    let answer: unknown = { success: true, data: {} }
    if (body?.method === 'serverless.auth.user.anonymousAuthorize') {
      answer = { success: true, data: { accessToken: 'access-1' } }
    } else if (body?.method === 'serverless.function.runtime.invoke') {
      const { functionTarget, functionArgs } = JSON.parse(body.params)
      Object.assign(call, { functionTarget, functionArgs })
      const run = functions[functionTarget]
      answer = run
        ? { success: true, data: run(functionArgs) }
        : { success: false, error: { code: 'FUNCTION_NOT_FOUND', message: functionTarget } }
    }
    return { data: answer, status: 200, statusText: 'OK', headers: {}, config }
  }

  return {
    adapter,
    calls,
    invokes: () => calls.filter((call) => call.functionTarget),
    failWith(status: number | undefined, code = status ? 'ERR_BAD_RESPONSE' : 'ECONNABORTED') {
      transportFailure = (config) => {
        const response = status ? { data: {}, status, statusText: '', headers: {}, config } : undefined
        throw new AxiosError('transport failed', code, config, undefined, response)
      }
    },
    recover() {
      transportFailure = undefined
    },
  }
}
