import type { ImportDescriptor } from './importRows'

export type { ImportDescriptor, ImportRule } from './importRows'

export interface ImportStep {
  status: 'info' | 'success' | 'error'
  message: string
  loading: boolean
  /** Replaces the message when set. */
  content?: string
}

export interface ImportOptions {
  /** Accepted endings, as shown to the user. */
  fileExts?: string[]
  templateUrl?: string
  templateName?: string
  descriptor: ImportDescriptor
}

export type MappedRow = Record<string, unknown>

export interface ImportModalSettings {
  title?: string
  content?: string
  options: ImportOptions
  onUploadData?: (rows: MappedRow[]) => Promise<unknown> | unknown
  onConfirm?: () => Promise<unknown> | unknown
  onCancel?: () => Promise<unknown> | unknown
}
