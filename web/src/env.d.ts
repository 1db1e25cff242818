/// <reference types="vite/client" />

declare module '*.vue' {
  import type { DefineComponent } from 'vue'
  const component: DefineComponent<object, object, unknown>
  export default component
}

/** Deployment values compiled in from the repository's settings file. */
declare const __DEPLOYMENT__: {
  appId: string
  aboutCompany: string
  webServer: string
  smsTestCode: string
  download: { ios: string; android: string; defPrint: string; cnPrint: string }
  cainiao: { appKey: string; authUrl: string; autoAuthUrl: string; waybillSubscribeUrl: string }
  cloud: { spaceName: string; spaceId: string; clientSecret: string; endpoint: string; storage: string }
  print: { assistantToken: string; launchHost: string; relayAddresses: string[]; cnCloudShopUrl: string }
}

declare module 'vue-plugin-hiprint'
declare module 'codemirror5'
declare module 'jquery'
declare module 'codemirror5/mode/javascript/javascript'
