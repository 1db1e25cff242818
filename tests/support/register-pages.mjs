// Loaded with `node --import`: lets the cloud client library resolve the
// "@/pages.json" its build imports, and sets the build-time values a web
// build would define.
import { register } from 'node:module';

process.env.UNI_PLATFORM ??= 'h5';
register('./pages-loader.mjs', import.meta.url);
