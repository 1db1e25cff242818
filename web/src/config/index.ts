// The one compiled-in configuration of the client; deployment values come
// from the build-time settings file.
const deployment = __DEPLOYMENT__
const loadTime = Date.now()

function agreementUrl(page: string): string {
  return `${deployment.webServer}/vt-app/${page}.html?time=${loadTime}`
}

export const config = {
  debug: false,
  appId: deployment.appId,
  name: 'VantroPC版',
  description: '进销智能、数据上云，成就每一位生意人',
  version: '2.0.49',
  about: {
    appName: 'Vantro进销存',
    logo: '/static/logo.png',
    company: deployment.aboutCompany,
    slogan: '进销智能、数据上云，成就每一位生意人',
  },
  agreements: {
    serviceUrl: agreementUrl('service-agreement'),
    privacyUrl: agreementUrl('privacy-agreement'),
    paymentUrl: agreementUrl('payment-agreement'),
  },
  download: deployment.download,
  print: {
    // Shared with the print assistant; the device number follows it in the token.
    assistantToken: deployment.print.assistantToken,
    launchUrl: `vtrprint://${deployment.print.launchHost}`,
    relayAddresses: deployment.print.relayAddresses,
    cnCloudShopUrl: deployment.print.cnCloudShopUrl,
    // Pictures in print templates may come from the file storage.
    storageOrigin: deployment.cloud.storage,
  },
  cloud: {
    envs: {
      default: {
        provider: 'aliyun',
        spaceName: deployment.cloud.spaceName,
        spaceId: deployment.cloud.spaceId,
        clientSecret: deployment.cloud.clientSecret,
        endpoint: deployment.cloud.endpoint,
        useDebugFunction: true,
      },
    },
    debug: false,
    main: 'pelor-app',
  },
  deliver: {
    debug: true,
    cainiao: {
      ...deployment.cainiao,
      authCallbackUrl: `${deployment.webServer}/pc2/index.html?from=cainiaoAuth`,
    },
  },
} as const
