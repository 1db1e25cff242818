import { fileURLToPath, URL } from 'node:url'
import { defineConfig } from 'vite'
import client from './vite.config.ts'

// The print and design frames' scripts: each one classic script under a fixed
// name, outside the client's chunks (module scripts would need CORS headers in
// an opaque frame). `--mode design` builds the designer's.
const FRAMES = {
  render: { entry: './src/print/frame/entry.ts', folder: 'print-frame', name: 'pvPrintFrame', absent: [] as string[] },
  design: {
    entry: './src/print/frame/designEntry.ts',
    folder: 'print-design',
    name: 'pvPrintDesign',
    absent: ['jspdf', 'html2canvas', 'canvg'],
  },
}
const ABSENT = fileURLToPath(new URL('./src/print/design/absentLibrary.ts', import.meta.url))

export default defineConfig(({ mode }) => {
  const frame = mode === 'design' ? FRAMES.design : FRAMES.render
  return {
    resolve: {
      ...client.resolve,
      alias: [
        ...frame.absent.map((name) => ({ find: new RegExp(`^${name}$`), replacement: ABSENT })),
        ...(client.resolve?.alias as any[]),
      ],
    },
    define: { 'process.env.NODE_ENV': JSON.stringify('production') },
    build: {
      outDir: 'dist/static/' + frame.folder,
      emptyOutDir: true,
      copyPublicDir: false,
      minify: true,
      chunkSizeWarningLimit: 4096,
      lib: {
        entry: fileURLToPath(new URL(frame.entry, import.meta.url)),
        formats: ['iife'],
        name: frame.name,
        fileName: () => frame.folder + '.js',
        cssFileName: frame.folder,
      },
    },
  }
})
