import { defineConfig } from 'eslint/config'
import js from '@eslint/js'
import globals from 'globals'
import tseslint from 'typescript-eslint'
import pluginVue from 'eslint-plugin-vue'
import prettier from 'eslint-config-prettier/flat'

export default defineConfig(
  { ignores: ['dist/', 'public/'] },
  js.configs.recommended,
  tseslint.configs.recommended,
  pluginVue.configs['flat/recommended'],
  {
    files: ['**/*.vue'],
    languageOptions: { parserOptions: { parser: tseslint.parser } },
  },
  {
    languageOptions: { globals: { ...globals.browser, __DEPLOYMENT__: 'readonly' } },
    rules: {
      // Cloud answers and the library's handles are untyped by nature.
      '@typescript-eslint/no-explicit-any': 'off',
      // Destructuring leaves fields out on purpose: `_`-prefixed names are unused by intent.
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
      // Page and layout components keep the names their routes and menus give them.
      'vue/multi-word-component-names': 'off',
      // An optional typed prop is simply undefined when not given.
      'vue/require-default-prop': 'off',
    },
  },
  {
    // Tests mount small host components beside the one under test.
    files: ['**/*.test.ts'],
    rules: { 'vue/one-component-per-file': 'off' },
  },
  {
    files: ['vite.config.ts', 'eslint.config.js', 'contract/**'],
    languageOptions: { globals: globals.node },
  },
  // Layout is Prettier's alone.
  prettier,
)
