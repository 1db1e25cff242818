// The parser through its package entry that keeps the region tables in a file
// of their own, which the build ships in compact form (see vitePlugin.ts);
// the package's browser build has them inline as a script literal. Its chunk
// is named after this module.
export { parseAddress } from 'address-smart-parse'
