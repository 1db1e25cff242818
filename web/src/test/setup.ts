/// <reference types="node" />
// Vitest turns the build's process.env defines into texts; the cloud client
// library parses some of them as JSON, so an undefined one must stay absent.
for (const [key, value] of Object.entries(process.env)) {
  if (value === 'undefined') delete process.env[key]
}
