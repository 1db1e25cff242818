// The parts of the cloud client library this client uses; the package ships no types.
declare module '@dcloudio/uni-cloud' {
  export interface CallFunctionResponse<T = unknown> {
    success: boolean
    result: T
    requestId?: string
    errCode?: number | string
  }

  export interface UploadFileResult {
    success: boolean
    filePath: unknown
    fileID: string
  }

  export interface CloudObjectOptions {
    customUI: boolean
  }

  export interface UniCloudInstance {
    callFunction<T = unknown>(options: { name: string; data: unknown }): Promise<CallFunctionResponse<T>>
    // Cloud object handles are proxies answering every property: never await them.
    importObject(name: string, options: CloudObjectOptions): Record<string, (...args: unknown[]) => Promise<any>>
    uploadFile(options: {
      filePath: unknown
      cloudPath: string
      cloudPathAsRealPath?: boolean
      onUploadProgress?: (event: { loaded: number; total: number }) => void
    }): Promise<UploadFileResult>
  }

  export interface UniCloudInitOptions {
    provider: string
    spaceName?: string
    spaceId: string
    clientSecret: string
    endpoint: string
    useDebugFunction?: boolean
  }

  const uniCloud: { init(options: UniCloudInitOptions): UniCloudInstance }
  export default uniCloud
}
