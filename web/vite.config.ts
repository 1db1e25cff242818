import { readFileSync } from 'node:fs'
import { fileURLToPath, URL } from 'node:url'
import { searchForWorkspaceRoot } from 'vite'
import { defineConfig } from 'vitest/config'
import vue from '@vitejs/plugin-vue'
import { excelTemplates } from './src/excelTemplates/vitePlugin.ts'
import { compactAddressTables } from './src/components/PvAddressParser/vitePlugin.ts'

// Deployment values come from the one build-time settings file at the
// repository root; only what the client needs is compiled in.
const settings = JSON.parse(readFileSync(new URL('../deployment.json', import.meta.url), 'utf8'))
const deployment = {
  appId: settings.app.appId,
  aboutCompany: settings.app.aboutCompany,
  webServer: settings.app.webServer,
  // The identity service's fixed SMS code in test mode; empty when it sends real codes.
  smsTestCode: settings.cloud.smsTestCode ?? '',
  download: settings.app.download,
  cainiao: settings.cainiao,
  // The `cloudPrint` group is the local cloud's alone and is never read here.
  print: settings.print,
  cloud: {
    spaceName: settings.cloud.spaceName,
    spaceId: settings.cloud.spaceId,
    clientSecret: settings.cloud.clientSecret,
    endpoint: `http://${settings.cloud.host}:${settings.cloud.gatewayPort}`,
    storage: `https://${settings.cloud.host}:${settings.cloud.storagePort}`,
  },
}

export default defineConfig({
  base: '/',
  plugins: [vue(), excelTemplates(), compactAddressTables()],
  resolve: {
    alias: [
      // The cloud client library imports the page table of its own framework.
      { find: '@/pages.json', replacement: fileURLToPath(new URL('./src/pages.json', import.meta.url)) },
      // The print library asks for bwip-js by its old name.
      { find: 'bwipjs', replacement: 'bwip-js' },
      { find: '@', replacement: fileURLToPath(new URL('./src', import.meta.url)) },
    ],
  },
  define: {
    __DEPLOYMENT__: JSON.stringify(deployment),
    // Read by the cloud client library; the dev server keeps them unreplaced.
    'process.env.NODE_ENV': JSON.stringify(process.env.NODE_ENV ?? 'production'),
    'process.env.UNI_PLATFORM': JSON.stringify('h5'),
    'process.env.UNI_APP_ID': JSON.stringify(deployment.appId),
    'process.env.UNI_CLOUD_PROVIDER': JSON.stringify('[]'),
    'process.env.UNI_SECURE_NETWORK_ENABLE': 'false',
    'process.env.UNI_SECURE_NETWORK_CONFIG': 'undefined',
    'process.env.UNICLOUD_DEBUG': 'undefined',
    'process.env.RUN_BY_HBUILDERX': 'undefined',
    'process.env.VUE_APP_PLATFORM': JSON.stringify('web'),
  },
  server: {
    // The settings store imports the cloud's table of setting defaults, the carrier picker its carriers.
    fs: {
      allow: [
        searchForWorkspaceRoot(process.cwd()),
        fileURLToPath(new URL('../cloud/data/setting-defaults.json', import.meta.url)),
        fileURLToPath(new URL('../cloud/data/express-companies.json', import.meta.url)),
      ],
    },
  },
  build: {
    outDir: 'dist',
    assetsDir: 'static/js',
    chunkSizeWarningLimit: 4096,
    // WebKit does not reuse a module preload for the import that follows: each
    // script would be fetched from the asset table twice.
    modulePreload: false,
  },
  test: {
    environment: 'happy-dom',
    include: ['src/**/*.test.ts'],
    // The cloud client library's ES build, run through the aliases and defines above.
    alias: {
      '@dcloudio/uni-cloud': fileURLToPath(new URL('./node_modules/@dcloudio/uni-cloud/dist/uni-cloud.es.js', import.meta.url)),
    },
    server: { deps: { inline: ['@dcloudio/uni-cloud'] } },
    setupFiles: ['src/test/setup.ts'],
    // A limit only stops a test that hangs: on a busy machine a sound test or
    // hook may take minutes, and its verdict must not depend on that.
    testTimeout: 300_000,
    hookTimeout: 300_000,
  },
})
