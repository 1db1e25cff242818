// Module resolution hook: "@/pages.json" is an empty page list.
export async function resolve(specifier, context, nextResolve) {
  if (specifier === '@/pages.json') {
    return { url: 'data:text/javascript,export default {}', shortCircuit: true };
  }
  return nextResolve(specifier, context);
}
