import { fileURLToPath, URL } from 'node:url'
import { defineConfig } from 'vite'
import client from './vite.config.ts'

// The print frame's script: one classic script under a fixed name, outside
// the client's chunks (module scripts would need CORS headers in an opaque frame).
export default defineConfig({
  resolve: client.resolve,
  define: { 'process.env.NODE_ENV': JSON.stringify('production') },
  build: {
    outDir: 'dist/static/print-frame',
    emptyOutDir: true,
    copyPublicDir: false,
    minify: true,
    chunkSizeWarningLimit: 4096,
    lib: {
      entry: fileURLToPath(new URL('./src/print/frame/entry.ts', import.meta.url)),
      formats: ['iife'],
      name: 'pvPrintFrame',
      fileName: () => 'print-frame.js',
      cssFileName: 'print-frame',
    },
  },
})
