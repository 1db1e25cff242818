export interface ExportOption {
  label: string
  value: string
  desc?: string
  disabled?: boolean
}

/** The chosen options, each option's value → checked. */
export type ExportChoices = Record<string, boolean>

export interface ExportModalSettings {
  title?: string
  content?: string
  options?: ExportOption[]
  /** Resolves false when the user cancelled saving: no success is claimed. */
  onConfirm?: (choices: ExportChoices) => Promise<boolean | void> | boolean | void
  /** False keeps the dialog open. */
  onCancel?: () => Promise<boolean | void> | boolean | void
}
