/**
 * Stands in, in the design frame, for the print library's export helpers
 * (PDF, canvas capture): the designer never exports, and leaving them out
 * makes the frame load faster.
 */
export default {}
