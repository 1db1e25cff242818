import { defineConfig } from 'eslint/config';
import js from '@eslint/js';
import globals from 'globals';

export default defineConfig(
  { ignores: ['artifacts/'] },
  js.configs.recommended,
  {
    languageOptions: { globals: { ...globals.node } },
    rules: {
      'no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
  {
    // Code run inside the page by the browser driver.
    files: ['e2e/**', 'desktop/**', 'bench/**'],
    languageOptions: { globals: { ...globals.browser } },
  },
);
