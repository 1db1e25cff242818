import type { Plugin } from 'vite'
import { buildTemplate, EXCEL_TEMPLATES } from './buildTemplates.ts'

const FOLDER = 'static/excel/'

/** Writes the import templates into the build, and serves them to the dev server. */
export function excelTemplates(): Plugin {
  return {
    name: 'excel-templates',
    generateBundle() {
      for (const template of EXCEL_TEMPLATES) {
        this.emitFile({ type: 'asset', fileName: FOLDER + template.fileName, source: buildTemplate(template) })
      }
    },
    configureServer(server) {
      server.middlewares.use((request, response, next) => {
        const template = EXCEL_TEMPLATES.find((entry) => request.url === '/' + FOLDER + entry.fileName)
        if (!template) return next()
        response.setHeader('Content-Type', 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet')
        response.end(buildTemplate(template))
      })
    },
  }
}
