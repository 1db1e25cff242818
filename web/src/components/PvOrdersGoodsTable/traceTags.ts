const TRACE_TAGS: Record<number, string> = { 1: 'SN', 2: 'BN', 3: 'BS' }

/** The short tag of a line's tracing: serials, batches or both. */
export const traceTag = (line: { trace_type?: number }) => TRACE_TAGS[Number(line.trace_type)] ?? ''
