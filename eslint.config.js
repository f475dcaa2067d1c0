import { readdirSync } from 'node:fs';
import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

// The UI's layers, top down: a directory imports only from those below it. A feature imports from
// no other feature, and only tests import testing/. A display rule may name a type of live/ (the
// channel status it words); nothing else reaches up, not even for a type.
const LAYERS = ['app', 'features', 'components', 'live', 'format', 'api'];
const FEATURES = readdirSync(new URL('./ui/features', import.meta.url), { withFileTypes: true })
  .filter((entry) => entry.isDirectory())
  .map((entry) => entry.name);

/** A relative import that climbs to one of these directories of ui/ (none deeper has their names). */
const reaching = (names, message, extra = {}) => ({
  regex: `^(\\.\\./)+(${names.join('|')})(/|$)`,
  caseSensitive: true,
  message,
  ...extra,
});

const TESTING_ONLY = reaching(['testing'], 'testing/ is for tests.');

/** The patterns for `dir`, its tests aside, which alone may also import testing/. */
function restricted(dir, patterns) {
  const rule = (all) => ({ '@typescript-eslint/no-restricted-imports': ['error', { patterns: all }] });
  const tests = `${dir}/**/*.test.{ts,tsx}`;
  return [
    { files: [`${dir}/**/*.{ts,tsx}`], ignores: [tests], rules: rule([...patterns, TESTING_ONLY]) },
    ...(patterns.length ? [{ files: [tests], rules: rule(patterns) }] : []),
  ];
}

const layerRules = LAYERS.flatMap((layer, index) => {
  const above = LAYERS.slice(0, index);
  const upward = (names, extra) =>
    reaching(names, `${layer}/ sits below ${above.join(', ')}: it imports from none of them.`, extra);
  if (layer === 'features')
    return FEATURES.flatMap((feature) =>
      restricted(`ui/features/${feature}`, [
        upward(above),
        reaching(
          [...FEATURES.filter((other) => other !== feature), 'features'],
          'A feature imports from no other feature: what two need lives in components/ or format/.',
        ),
      ]),
    );
  if (layer === 'format')
    return restricted('ui/format', [
      upward(above.filter((name) => name !== 'live')),
      upward(['live'], { allowTypeImports: true }),
    ]);
  return restricted(`ui/${layer}`, above.length ? [upward(above)] : []);
});

export default tseslint.config(
  { ignores: ['dist/', 'build/', 'artifacts/', '**/node_modules/'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    rules: {
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
  {
    files: ['ui/**/*.{ts,tsx}'],
    plugins: { 'react-hooks': reactHooks },
    rules: reactHooks.configs.recommended.rules,
  },
  ...layerRules,
);
