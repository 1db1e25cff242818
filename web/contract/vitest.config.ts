import { fileURLToPath, URL } from 'node:url'
import { defineConfig } from 'vitest/config'
import clientConfig from '../vite.config.ts'

const webRoot = fileURLToPath(new URL('..', import.meta.url))
const compiledDeployment = String(clientConfig.define?.__DEPLOYMENT__)

// The client's own build settings, run in Node against a local cloud that
// each test file starts; the compiled-in endpoint is read from the global
// that the cloud's start-up writes, so it names the cloud's free port.
export default defineConfig({
  ...clientConfig,
  root: webRoot,
  define: {
    ...clientConfig.define,
    __DEPLOYMENT__: `{ ...${compiledDeployment}, cloud: { ...${compiledDeployment}.cloud, endpoint: globalThis.__contractEndpoint } }`,
  },
  test: {
    ...clientConfig.test,
    environment: 'node',
    include: ['contract/**/*.test.ts'],
    setupFiles: [
      ...[clientConfig.test?.setupFiles ?? []].flat(),
      'contract/support/browser-globals.ts',
      'contract/support/screen-stubs.ts',
      'contract/support/local-cloud.ts',
    ],
  },
})
